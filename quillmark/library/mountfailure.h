#pragma once

#include <QCoreApplication>
#include <QString>

namespace quillmark {

// Why an archive could not be mounted, in words a player understands. The engine answers only
// yes or no, so the causes a player can act on are found by looking at the archive and the
// game folder around the engine call. Every function reads files only and may run on any thread.
namespace MountFailure {
inline QString NotReadable()
{
    return QCoreApplication::translate("MountFailure", "文件无法读取：%1");
}
inline QString NotZip()
{
    return QCoreApplication::translate("MountFailure",
                                       "不是可读取的ZIP压缩文件（文件已损坏或并非皮肤压缩包）");
}
inline QString EmptyZip()
{
    return QCoreApplication::translate("MountFailure", "压缩包内没有任何文件");
}
inline QString NameTaken()
{
    return QCoreApplication::translate("MountFailure",
                                       "游戏Game文件夹中已有同名文件（不是QuillMark挂载的皮肤），未覆盖");
}
inline QString DiskFull()
{
    return QCoreApplication::translate("MountFailure", "磁盘空间不足：需要 %1 MB，仅剩 %2 MB");
}
inline QString NoGameFolder()
{
    return QCoreApplication::translate("MountFailure", "游戏目录中找不到Game文件夹");
}
inline QString EngineRefused()
{
    return QCoreApplication::translate("MountFailure", "挂载引擎未能写入游戏文件夹（请检查文件夹权限）");
}
inline QString EngineUnavailable()
{
    return QCoreApplication::translate("MountFailure", "挂载引擎无法加载，没有挂载任何皮肤。\r\n原因：%1");
}
inline QString AlreadyMounted()
{
    return QCoreApplication::translate("MountFailure", "同名皮肤已挂载，未替换");
}
inline QString AskReplace()
{
    return QCoreApplication::translate(
        "MountFailure",
        "已挂载同名皮肤「%1」（%2）。\r\n是否用新文件替换它？旧皮肤会保留在历史记录中，可随时撤销。");
}
// The same question when the holding folder's cap (0, or smaller than the old archive) would
// delete the old skin's copy at once.
inline QString AskReplaceNoUndo()
{
    return QCoreApplication::translate(
        "MountFailure",
        "已挂载同名皮肤「%1」（%2）。\r\n是否用新文件替换它？暂存区的大小上限容不下旧皮肤，替换后无法撤销。");
}

// The cause in the archive itself, looked for once the engine has refused it: the file cannot be
// read, is not a ZIP the engine can open, or has no entries. Empty when the archive looks mountable.
QString beforeMount(const QString& sourcePath);
// The cause of a refusal the engine gave for an archive that beforeMount() finds sound: no Game
// folder, a file of that name already in it, a full disk, else a refusal to write.
QString afterRefusal(const QString& gameDir, const QString& sourcePath);
// One line of a failure list: "name：reason".
QString line(const QString& fileName, const QString& reason);
} // namespace MountFailure

} // namespace quillmark
