// The one main() of the test programs: the Qt application object their code needs (a
// QApplication where the program links windows, QCoreApplication elsewhere), then GoogleTest.
#include <gtest/gtest.h>

#ifdef QMK_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv)
{
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
