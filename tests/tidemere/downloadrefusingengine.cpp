// A test engine: StartupMount refuses any archive that lies in a folder named "Downloads" (the
// freshly downloaded weekly skin) and forwards every other call to the real engine in QMK_RUNDIR
// (libQmkEngine.so; QmkEngine.dll on Windows). So the earlier skin can really be put back after a
// failed mount.
#ifdef _WIN32
#include <windows.h>
#define REFUSING_API extern "C" __declspec(dllexport)
#else
#include <dlfcn.h>
#define REFUSING_API extern "C" __attribute__((visibility("default")))
#endif

#include <cstdlib>
#include <string>

namespace {
#ifdef _WIN32
void* realEngine()
{
    static HMODULE handle = [] {
        const char* runDir = std::getenv("QMK_RUNDIR");
        const std::string path = std::string(runDir ? runDir : ".") + "/QmkEngine.dll";
        return LoadLibraryA(path.c_str());
    }();
    return reinterpret_cast<void*>(handle);
}

void* symbol(void* handle, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}
#else
void* realEngine()
{
    static void* handle = [] {
        const char* runDir = std::getenv("QMK_RUNDIR");
        const std::string path = std::string(runDir ? runDir : ".") + "/libQmkEngine.so";
        return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }();
    return handle;
}

void* symbol(void* handle, const char* name)
{
    return dlsym(handle, name);
}
#endif

template <typename Fn> Fn real(const char* name)
{
    void* handle = realEngine();
    return handle ? reinterpret_cast<Fn>(symbol(handle, name)) : nullptr;
}

bool inDownloads(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return false;
    const std::string folder = path.substr(0, slash);
    return folder.size() >= 9 && folder.compare(folder.size() - 9, 9, "Downloads") == 0;
}
} // namespace

REFUSING_API int StartupMount(const char* gameDir, const char* zipPath)
{
    if (zipPath && inDownloads(zipPath))
        return 0;
    auto fn = real<int (*)(const char*, const char*)>("StartupMount");
    return fn ? fn(gameDir, zipPath) : 0;
}

REFUSING_API const char* GetName()
{
    auto fn = real<const char* (*)()>("GetName");
    return fn ? fn() : "";
}

REFUSING_API int UninstallSkin(const char* gameDir, const char* fileName)
{
    auto fn = real<int (*)(const char*, const char*)>("UninstallSkin");
    return fn ? fn(gameDir, fileName) : 0;
}

REFUSING_API int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    auto fn = real<int (*)(const char*, const char*, int)>("EnableOperation");
    return fn ? fn(gameDir, fileName, on) : 0;
}
