// The one main() of the test programs: the Qt application object their code needs (a
// QApplication where the program links windows, QCoreApplication elsewhere), then GoogleTest.
#include "tests/support/chinesetemp.h"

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
    // Every temporary folder of the tests (their run folders, game folders, downloads) lies in a
    // folder with a Chinese name, as a player's Chinese user name puts them.
    ChineseTemp temp;
    if (!temp.isValid())
        return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
