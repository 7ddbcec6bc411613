// The four engine exports with scripted results. The environment variable QMK_SCRIPTED_ENGINE
// names a script file, read at every call, with lines such as
//   StartupMount b.zip 0          (matched against the archive's file name)
//   UninstallSkin a.zip 0
//   EnableOperation a.zip 1 0     (file name, switch, result)
//   GetName 九尾妖狐
// Calls without a line get 1; GetName without a line gives the stem of the last mounted archive.
// Every call is appended to the script path + ".log" as "<Function> <name>[ <switch>]".
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#if defined(_WIN32)
#define SCRIPTED_API extern "C" __declspec(dllexport)
#else
#define SCRIPTED_API extern "C" __attribute__((visibility("default")))
#endif

namespace {
std::string g_name;

std::string scriptPath()
{
    const char* p = std::getenv("QMK_SCRIPTED_ENGINE");
    return p ? p : "";
}

std::string baseName(const std::string& path)
{
    const auto cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void logCall(const std::string& line)
{
    const std::string path = scriptPath();
    if (path.empty())
        return;
    std::ofstream log(path + ".log", std::ios::app | std::ios::binary); // "\n" also on Windows
    log << line << '\n';
}

// The scripted result for a function and its words, or `fallback`.
std::string lookup(const std::string& function, const std::string& key, const std::string& fallback)
{
    std::ifstream script(scriptPath());
    std::string line;
    while (std::getline(script, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::string f;
        words >> f;
        if (f != function)
            continue;
        std::string rest;
        std::getline(words, rest);
        rest.erase(0, rest.find_first_not_of(' '));
        if (function == "GetName")
            return rest;
        const auto lastSpace = rest.find_last_of(' ');
        if (lastSpace != std::string::npos && rest.substr(0, lastSpace) == key)
            return rest.substr(lastSpace + 1);
    }
    return fallback;
}

int result(const std::string& function, const std::string& key)
{
    return std::atoi(lookup(function, key, "1").c_str());
}
} // namespace

SCRIPTED_API int StartupMount(const char* gameDir, const char* zipPath)
{
    (void)gameDir;
    const std::string name = baseName(zipPath ? zipPath : "");
    logCall("StartupMount " + name);
    const int r = result("StartupMount", name);
    if (r == 1) {
        const auto dot = name.find_last_of('.');
        g_name = lookup("GetName", "", dot == std::string::npos ? name : name.substr(0, dot));
    }
    return r;
}

SCRIPTED_API const char* GetName()
{
    logCall("GetName");
    return g_name.c_str();
}

SCRIPTED_API int UninstallSkin(const char* gameDir, const char* fileName)
{
    (void)gameDir;
    const std::string name = fileName ? fileName : "";
    logCall("UninstallSkin " + name);
    return result("UninstallSkin", name);
}

SCRIPTED_API int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    (void)gameDir;
    const std::string name = fileName ? fileName : "";
    logCall("EnableOperation " + name + " " + std::to_string(on));
    return result("EnableOperation", name + " " + std::to_string(on));
}
