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
} // namespace

EngineBinding::EngineBinding(const QString& runDir) : m_path(QDir(runDir).filePath(RunFiles::engineLibrary()))
{
}

EngineBinding::EngineBinding(ExactPath, const QString& libraryPath) : m_path(libraryPath) {}

EngineBinding EngineBinding::fromLibraryPath(const QString& libraryPath)
{
    return EngineBinding(ExactPath{}, libraryPath);
}

bool EngineBinding::load()
{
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
    m_ok = m_error.isEmpty();
    // Optional: engines before it lack it, and the per-name calls do the same work.
    m_uninstallSkins =
        m_ok ? reinterpret_cast<UninstallSkinsFn>(m_library.resolve("UninstallSkins")) : nullptr;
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

int EngineBinding::uninstallSkin(const QString& gameDir, const QString& fileName)
{
    if (!load())
        return 0;
    return m_uninstallSkin(narrow(gameDir).constData(), narrow(fileName).constData());
}

QList<int> EngineBinding::uninstallSkins(const QString& gameDir, const QStringList& fileNames)
{
    QList<int> results(fileNames.size(), 0);
    if (fileNames.isEmpty() || !load())
        return results;
    const QByteArray dir = narrow(gameDir);
    if (!m_uninstallSkins) {
        for (qsizetype i = 0; i < fileNames.size(); ++i)
            results[i] = m_uninstallSkin(dir.constData(), narrow(fileNames[i]).constData());
        return results;
    }
    QList<QByteArray> names;
    names.reserve(fileNames.size());
    std::vector<const char*> pointers;
    pointers.reserve(size_t(fileNames.size()));
    for (const QString& name : fileNames)
        names << narrow(name);
    for (const QByteArray& name : names)
        pointers.push_back(name.constData());
    m_uninstallSkins(dir.constData(), pointers.data(), int(pointers.size()), results.data());
    return results;
}

int EngineBinding::enableOperation(const QString& gameDir, const QString& fileName, int on)
{
    if (!load())
        return 0;
    return m_enableOperation(narrow(gameDir).constData(), narrow(fileName).constData(), on);
}

} // namespace qmk
