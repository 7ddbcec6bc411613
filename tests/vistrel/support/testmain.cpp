#include <QCoreApplication>
#include <gtest/gtest.h>

// Loads and fetches need an event loop on the test's thread.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
