/*
 * Gives Qt callers the engine library's C functions, loading the library on the first call that
 * needs it. load() finds the file and resolves the exports; calls into the engine go through it
 * and return 0, empty or Unknown values when it fails, with the cause kept for error(). Texts
 * become C strings for the length of one call, and names from the engine are copied back at once.
 * The list calls use the engine's batch exports when it has them and otherwise loop over the
 * single ones, collecting a reason for each entry as they go.
 */
#include "common/engine/enginebinding.h"

#include "common/platform/runfiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace qmk {

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(EngineBinding)
};
// The narrow encoding of the engine's texts: UTF-8 on POSIX, the ANSI code page on Windows.
QByteArray narrow(const QString& text)
{
#ifdef Q_OS_WIN
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

// The reverse of narrow(). The result is a copy, so it stays valid when the engine reuses its
// buffer; null gives an empty text.
QString wide(const char* text)
{
    if (!text)
        return {};
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(text);
#else
    return QString::fromUtf8(text);
#endif
}

// Texts in the narrow encoding, held for one call that takes them as an array of C strings.
struct NarrowTexts
{
    // pointers[i] points into bytes[i], so the array is good only while this object lives and
    // bytes is unchanged. Callers hold it in a named local across the engine call.
    QList<QByteArray> bytes;
    std::vector<const char*> pointers;
    explicit NarrowTexts(const QStringList& texts)
    {
        bytes.reserve(texts.size());
        for (const QString& text : texts)
            bytes << narrow(text);
        pointers.reserve(size_t(bytes.size()));
        for (const QByteArray& text : bytes)
            pointers.push_back(text.constData());
    }
    int count() const { return int(pointers.size()); }
};
// Codes this switch does not list, such as any a newer engine might add, become Other.
EngineBinding::Failure failureFromEngine(int code)
{
    using Failure = EngineBinding::Failure;
    switch (code) {
    case QMK_FAILURE_NONE:
        return Failure::None;
    case QMK_FAILURE_NO_SPACE:
        return Failure::NoSpace;
    case QMK_FAILURE_ACCESS_DENIED:
        return Failure::AccessDenied;
    case QMK_FAILURE_IN_USE:
        return Failure::InUse;
    case QMK_FAILURE_BAD_NAME:
        return Failure::BadName;
    case QMK_FAILURE_NOT_A_SKIN:
        return Failure::NotASkin;
    case QMK_FAILURE_NAME_TAKEN:
        return Failure::NameTaken;
    case QMK_FAILURE_NOT_FOUND:
        return Failure::NotFound;
    case QMK_FAILURE_LIST_BUSY:
        return Failure::ListBusy;
    default:
        return Failure::Other;
    }
}
} // namespace

EngineBinding::EngineBinding(const QString& runDir) : m_path(QDir(runDir).filePath(RunFiles::engineLibrary()))
{
}

// The tag tells this constructor from the one that takes a run directory, as both are given a
// QString.
EngineBinding::EngineBinding(ExactPath, const QString& libraryPath) : m_path(libraryPath) {}

EngineBinding EngineBinding::fromLibraryPath(const QString& libraryPath)
{
    return EngineBinding(ExactPath{}, libraryPath);
}

bool EngineBinding::load()
{
    // One attempt per object: a failure is remembered too, so a library put in place later is not
    // noticed.
    if (m_tried)
        return m_ok;
    m_tried = true;
    const QString name = QFileInfo(m_path).fileName();
    // Only the file at this exact path: QLibrary would otherwise try other names and the
    // system's search path.
    if (!QFileInfo(m_path).isFile()) {
        m_error = Tx::tr("无法加载引擎库 %1：文件不存在（%2）").arg(name, QDir::toNativeSeparators(m_path));
        return false;
    }
    m_library.setFileName(QFileInfo(m_path).absoluteFilePath());
    if (!m_library.load()) {
        m_error = Tx::tr("无法加载引擎库 %1：%2").arg(name, m_library.errorString());
        return false;
    }
    // Keeps only the first missing name, though all four are looked up: without GetName and
    // EnableOperation the error names GetName. An empty m_error then serves as the sign of
    // success.
    const auto resolve = [this, &name](const char* symbol) -> QFunctionPointer {
        const QFunctionPointer fn = m_library.resolve(symbol);
        if (!fn && m_error.isEmpty())
            m_error = Tx::tr("引擎库 %1 缺少导出函数 %2").arg(name, QLatin1String(symbol));
        return fn;
    };
    m_startupMount = reinterpret_cast<StartupMountFn>(resolve("StartupMount"));
    m_getName = reinterpret_cast<GetNameFn>(resolve("GetName"));
    m_uninstallSkin = reinterpret_cast<UninstallSkinFn>(resolve("UninstallSkin"));
    m_enableOperation = reinterpret_cast<EnableOperationFn>(resolve("EnableOperation"));
    // Settled before the optional lookups, which call m_library.resolve() directly so that a
    // missing one sets no error.
    m_ok = m_error.isEmpty();
    // Optional: engines before them lack them, and the per-archive calls do the same work.
    m_uninstallSkins =
        m_ok ? reinterpret_cast<UninstallSkinsFn>(m_library.resolve("UninstallSkins")) : nullptr;
    m_startupMounts = m_ok ? reinterpret_cast<StartupMountsFn>(m_library.resolve("StartupMounts")) : nullptr;
    m_enableOperations =
        m_ok ? reinterpret_cast<EnableOperationsFn>(m_library.resolve("EnableOperations")) : nullptr;
    m_getLastFailure =
        m_ok ? reinterpret_cast<GetLastFailureFn>(m_library.resolve("GetLastFailure")) : nullptr;
    // One missing required export makes the whole engine unusable, so the pointers that were found
    // are dropped as well.
    if (!m_ok) {
        m_startupMount = nullptr;
        m_getName = nullptr;
        m_uninstallSkin = nullptr;
        m_enableOperation = nullptr;
    }
    return m_ok;
}

QString EngineBinding::error() const
{
    return m_error;
}

QString EngineBinding::libraryPath() const
{
    return m_path;
}

// A library that cannot be loaded gives 0, the same value as a failed mount; error() has a text
// only in the first case. The narrow() temporaries last until the end of the full expression, so
// their pointers hold during the call.
int EngineBinding::startupMount(const QString& gameDir, const QString& zipPath)
{
    if (!load())
        return 0;
    return m_startupMount(narrow(gameDir).constData(), narrow(zipPath).constData());
}

QString EngineBinding::getName()
{
    if (!load())
        return {};
    // The engine keeps the text; copy it at once.
    return wide(m_getName());
}

QList<EngineBinding::Mounted> EngineBinding::startupMounts(const QString& gameDir,
                                                           const QStringList& zipPaths)
{
    QList<Mounted> out(zipPaths.size());
    // The empty list is tested first, so it does not load the library.
    if (zipPaths.isEmpty() || !load())
        return out;
    const QByteArray dir = narrow(gameDir);
    if (!m_startupMounts) {
        // Reason and name are read straight after each mount, before the next one can replace
        // them. The reason of a single call is at index 0.
        for (qsizetype i = 0; i < zipPaths.size(); ++i) {
            out[i].result = m_startupMount(dir.constData(), narrow(zipPaths[i]).constData());
            out[i].failure = failureOf(0, out[i].result);
            if (out[i].result == 1)
                out[i].heroName = wide(m_getName());
        }
        return out;
    }
    const NarrowTexts paths(zipPaths);
    // Zeros, so an entry the engine leaves unwritten counts as failed.
    std::vector<int> results(paths.pointers.size(), 0);
    std::vector<const char*> names(paths.pointers.size(), nullptr);
    m_startupMounts(dir.constData(), paths.pointers.data(), paths.count(), results.data(), names.data());
    // The engine keeps the names until its next mount; copy them at once.
    for (qsizetype i = 0; i < out.size(); ++i) {
        // Result 0 brings a reason, 1 brings a name if the engine gave one, and other values bring
        // neither.
        out[i].result = results[size_t(i)];
        out[i].failure = failureOf(int(i), out[i].result);
        if (out[i].result == 1 && names[size_t(i)])
            out[i].heroName = wide(names[size_t(i)]);
    }
    return out;
}

int EngineBinding::uninstallSkin(const QString& gameDir, const QString& fileName)
{
    if (!load())
        return 0;
    return m_uninstallSkin(narrow(gameDir).constData(), narrow(fileName).constData());
}

// Both lists match fileNames in length and order. If the library cannot be loaded, each result is
// 0 and each reason stays Unknown. Otherwise results of 1 and 0 for two names give None and then
// the engine's reason for index 1, or Unknown if it exports no GetLastFailure.
QList<int> EngineBinding::uninstallSkins(const QString& gameDir, const QStringList& fileNames,
                                         QList<Failure>* failures)
{
    QList<int> results(fileNames.size(), 0);
    QList<Failure> reasons(fileNames.size(), Failure::Unknown);
    if (!fileNames.isEmpty() && load()) {
        const QByteArray dir = narrow(gameDir);
        if (!m_uninstallSkins) {
            for (qsizetype i = 0; i < fileNames.size(); ++i) {
                results[i] = m_uninstallSkin(dir.constData(), narrow(fileNames[i]).constData());
                reasons[i] = failureOf(0, results[i]);
            }
        } else {
            const NarrowTexts names(fileNames);
            m_uninstallSkins(dir.constData(), names.pointers.data(), names.count(), results.data());
            for (qsizetype i = 0; i < results.size(); ++i)
                reasons[i] = failureOf(int(i), results[i]);
        }
    }
    // Replaces the caller's list on every path, also for an empty request; null means the reasons
    // are not wanted.
    if (failures)
        *failures = reasons;
    return results;
}

int EngineBinding::enableOperation(const QString& gameDir, const QString& fileName, int on)
{
    if (!load())
        return 0;
    return m_enableOperation(narrow(gameDir).constData(), narrow(fileName).constData(), on);
}

QList<int> EngineBinding::enableOperations(const QString& gameDir, const QList<Switch>& switches,
                                           QList<Failure>* failures)
{
    QList<int> results(switches.size(), 0);
    QList<Failure> reasons(switches.size(), Failure::Unknown);
    if (!switches.isEmpty() && load()) {
        const QByteArray dir = narrow(gameDir);
        if (!m_enableOperations) {
            for (qsizetype i = 0; i < switches.size(); ++i) {
                results[i] = m_enableOperation(dir.constData(), narrow(switches[i].fileName).constData(),
                                               switches[i].on ? 1 : 0);
                reasons[i] = failureOf(0, results[i]);
            }
        } else {
            QStringList fileNames;
            std::vector<int> on;
            fileNames.reserve(switches.size());
            on.reserve(size_t(switches.size()));
            // The engine takes names and states as parallel arrays: a first switch that is on and
            // a second that is off give 1, 0 beside their two names.
            for (const Switch& s : switches) {
                fileNames << s.fileName;
                on.push_back(s.on ? 1 : 0);
            }
            const NarrowTexts names(fileNames);
            m_enableOperations(dir.constData(), names.pointers.data(), on.data(), names.count(),
                               results.data());
            for (qsizetype i = 0; i < results.size(); ++i)
                reasons[i] = failureOf(int(i), results[i]);
        }
    }
    if (failures)
        *failures = reasons;
    return results;
}

// Asks for index 0, the reason of a single call. Unlike failureOf() it has no result to go by, so
// it can return None even after a call that gave 0.
EngineBinding::Failure EngineBinding::lastFailure()
{
    return load() && m_getLastFailure ? failureFromEngine(m_getLastFailure(0)) : Failure::Unknown;
}

// index is the entry's place in the list call just made, or 0 after a single call. Any result
// other than 0 counts as success, and the engine is not asked.
EngineBinding::Failure EngineBinding::failureOf(int index, int result) const
{
    if (result != 0)
        return Failure::None;
    if (!m_getLastFailure)
        return Failure::Unknown;
    const Failure failure = failureFromEngine(m_getLastFailure(index));
    // A 0 the engine gives no reason for.
    return failure == Failure::None ? Failure::Other : failure;
}

} // namespace qmk
