#include "common/platform/registry.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace qmk {

namespace {

// Reads a string value of an HKEY_LOCAL_MACHINE key through one registry view.
std::optional<QString> readFromView(const QString& key, const QString& name, REGSAM view)
{
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, reinterpret_cast<LPCWSTR>(key.utf16()), 0, KEY_QUERY_VALUE | view,
                      &handle) != ERROR_SUCCESS)
        return std::nullopt;
    const LPCWSTR valueName = name.isEmpty() ? nullptr : reinterpret_cast<LPCWSTR>(name.utf16());
    // REG_EXPAND_SZ values come back expanded as REG_SZ under this flag.
    const DWORD flags = RRF_RT_REG_SZ;
    std::optional<QString> result;
    DWORD bytes = 0;
    LSTATUS status = RegGetValueW(handle, nullptr, valueName, flags, nullptr, nullptr, &bytes);
    // The value may grow between the two calls; try again a few times.
    for (int attempt = 0; attempt < 3 && status == ERROR_SUCCESS; ++attempt) {
        std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        status = RegGetValueW(handle, nullptr, valueName, flags, nullptr, buffer.data(), &size);
        if (status == ERROR_SUCCESS) {
            result = QString::fromWCharArray(buffer.data());
            break;
        }
        if (status == ERROR_MORE_DATA) {
            bytes = size;
            status = ERROR_SUCCESS;
        }
    }
    RegCloseKey(handle);
    return result;
}

} // namespace

QString ReadLocalMachineValue(const QString& keyAndValue)
{
    const qsizetype cut = keyAndValue.lastIndexOf(QLatin1Char('\\'));
    if (cut <= 0)
        return {};
    const QString key = keyAndValue.left(cut);
    const QString name = keyAndValue.mid(cut + 1);
    // The game and its platform are 32-bit programs: their keys live in the 32-bit view first.
    for (REGSAM view : {REGSAM(KEY_WOW64_32KEY), REGSAM(KEY_WOW64_64KEY)}) {
        if (const std::optional<QString> value = readFromView(key, name, view))
            return *value;
    }
    return {};
}

} // namespace qmk
