/* A stand-in engine for the binding tests. It records the texts it was given so a test can see
 * how they crossed the C boundary. Built twice: complete, and without EnableOperation. */
#include <stdio.h>
#include <string.h>

#ifdef _WIN32
#define EXPORT __declspec(dllexport)
#else
#define EXPORT __attribute__((visibility("default")))
#endif

static char lastCall[4096];

EXPORT int StartupMount(const char* gameDir, const char* zipPath)
{
    snprintf(lastCall, sizeof lastCall, "StartupMount|%s|%s", gameDir, zipPath);
    return strstr(zipPath, ".zip") ? 1 : 0;
}

/* Answers with the previous call, so a test checks the arguments through GetName. */
EXPORT const char* GetName(void)
{
    return lastCall;
}

EXPORT int UninstallSkin(const char* gameDir, const char* fileName)
{
    snprintf(lastCall, sizeof lastCall, "UninstallSkin|%s|%s", gameDir, fileName);
    return 7;
}

#ifndef SCRIPTED_ENGINE_PARTIAL
EXPORT int EnableOperation(const char* gameDir, const char* fileName, int on)
{
    snprintf(lastCall, sizeof lastCall, "EnableOperation|%s|%s|%d", gameDir, fileName, on);
    return on ? 1 : 0;
}
#endif
