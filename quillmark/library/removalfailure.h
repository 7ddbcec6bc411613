#pragma once

#include <QCoreApplication>
#include <QString>

namespace qmk {
class EngineBinding;
}

namespace quillmark {

// Why a skin could not be removed, in words a player understands. The engine answers only yes or
// no, so the cause is found by looking at the engine and the game folder after its refusal.
namespace RemovalFailure {
inline QString EngineUnavailable()
{
    return QCoreApplication::translate("RemovalFailure", "挂载引擎无法加载，未删除：%1");
}
inline QString Missing()
{
    return QCoreApplication::translate("RemovalFailure",
                                       "游戏Game文件夹中已没有这个文件，引擎未能把它移出游戏列表");
}
inline QString FolderReadOnly()
{
    return QCoreApplication::translate("RemovalFailure", "游戏Game文件夹是只读的，无法删除其中的文件");
}
inline QString FileReadOnly()
{
    return QCoreApplication::translate("RemovalFailure", "文件是只读的，无法删除");
}
inline QString Refused()
{
    return QCoreApplication::translate("RemovalFailure",
                                       "挂载引擎未能删除这个皮肤（文件可能正被游戏使用，请关闭游戏后重试）");
}

// The cause of the engine's refusal to remove `fileName` from the Game folder of `gameDir`: the
// engine cannot be loaded, the file was gone before the removal (`existedBefore` false), the
// folder or the file is read-only, else a refusal (most often the game holding the file open).
QString afterRefusal(qmk::EngineBinding& engine, const QString& gameDir, const QString& fileName,
                     bool existedBefore);
} // namespace RemovalFailure
} // namespace quillmark
