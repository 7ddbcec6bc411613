/*
 * Each path is read from its QMK_ environment variable at the time of the call, with no check; an
 * unset variable gives an empty string.
 */
#include "tests/support/testenv.h"

#include "common/platform/runfiles.h"

#include <QDir>

using namespace qmk;

namespace {
QString env(const char* name)
{
    return qEnvironmentVariable(name);
}
} // namespace

namespace TestEnv {
QString runDir()
{
    return env("QMK_RUNDIR");
}
QString makerdPath()
{
    return env("QMK_MAKERD");
}
QString sourceDir()
{
    return env("QMK_SOURCE_DIR");
}
QString binaryDir()
{
    return env("QMK_BINARY_DIR");
}
QString testLibDir()
{
    return env("QMK_TESTLIB_DIR");
}
QString realEngineLibrary()
{
    return QDir(runDir()).filePath(RunFiles::engineLibrary());
}
} // namespace TestEnv
