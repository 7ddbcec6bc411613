// A test engine: StartupMount refuses any archive that lies in a folder named "Downloads" (the
// freshly downloaded weekly skin) and forwards every other call to the real engine, whose path
// is QMK_RUNDIR/libQmkEngine.so. So the earlier skin can really be put back after a failed mount.
#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {
void* realEngine()
{
    static void* handle = [] {
        const char* runDir = std::getenv("QMK_RUNDIR");
        const std::string path = std::string(runDir ? runDir : ".") + "/libQmkEngine.so";
        return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}

template <typename Fn> Fn real(const char* name)
{
    void* handle = realEngine();
    return handle ? reinterpret_cast<Fn>(dlsym(handle, name)) : nullptr;
}

bool inDownloads(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return false;
    const std::string folder = path.substr(0, slash);
    return folder.size() >= 9 && folder.compare(folder.size() - 9, 9, "Downloads") == 0;
}
} // namespace

extern "C" {
__attribute__((visibility("default"))) int StartupMount(const char* gameDir, const char* zipPath)
{
    if (zipPath && inDownloads(zipPath))
        return 0;
    auto fn = real<int (*)(const char*, const char*)>("StartupMount");
    return fn ? fn(gameDir, zipPath) : 0;
}

__attribute__((visibility("default"))) const char* GetName()
{
    auto fn = real<const char* (*)()>("GetName");
    return fn ? fn() : "";
}

__attribute__((visibility("default"))) int UninstallSkin(const char* gameDir, const char* fileName)
{
    auto fn = real<int (*)(const char*, const char*)>("UninstallSkin");
    return fn ? fn(gameDir, fileName) : 0;
}

__attribute__((visibility("default"))) int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    auto fn = real<int (*)(const char*, const char*, int)>("EnableOperation");
    return fn ? fn(gameDir, fileName, on) : 0;
}
}
