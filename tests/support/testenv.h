#pragma once

#include <QString>

// Where the built tree is, as ctest passes it in the environment.
namespace TestEnv {
QString runDir(); // the built RunDir with the programs and the real engine library
QString makerdPath();
QString sourceDir(); // the source tree (resources/, fixtures)
QString binaryDir();
QString testLibDir();        // test-only libraries (scripted engines)
QString realEngineLibrary(); // the real engine library in runDir()
} // namespace TestEnv
