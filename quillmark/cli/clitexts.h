/*
 * Holds the wording of qmk's own messages as functions that look the text up at each call, so the
 * language is the one in force at that moment. What comes back is a template: the caller fills %1
 * and %2 with arg(), as CommandLine::faultText() does. The lookups share the context "Qmk" and use
 * the Chinese text as key; where no translation is found, that text itself is returned.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

namespace quillmark {

// The texts qmk writes itself (the reasons of refusals are the window's: MountFailure,
// RemovalFailure, StoreTexts). They follow the language of the programs.
namespace CliTexts {
// The command list is written by hand, apart from the table in commandline.cpp: a command or
// option added there shows up here only when this text is changed too. The pieces form one
// translation key, so changing any character leaves an existing translation unmatched.
inline QString Usage()
{
    return QCoreApplication::translate(
        "Qmk", "用法: qmk [--run-dir 目录] [--game-dir 目录] [--json] 命令 [参数...]\n"
               "  list                      列出已挂载的皮肤\n"
               "  mount [--replace] 文件... 挂载皮肤压缩包（.zip）；--replace 替换已挂载的同名皮肤\n"
               "  remove [--no-undo] 文件名... 删除皮肤（可撤销；--no-undo 不保留副本，不可撤销）\n"
               "  enable|disable 文件名...  启用或停用皮肤\n"
               "  clear                     一键清除\n"
               "  repair [--fix]            扫描问题；--fix 修复\n"
               "  backup 目录               把所有皮肤备份到目录\n"
               "  history                   历史记录\n"
               "  undo [编号]               撤销最近一次（或指定编号）的更改\n"
               "  set 子命令 ...            皮肤方案（qmk set 查看子命令）\n"
               "  help                      显示本说明\n"
               "选项可写在命令之前或之后；--json 输出 JSON。以 -- 开头的文件名请写在 -- 之后。\n"
               "退出码：0 全部完成，1 部分失败或被拒绝，2 命令行有误，3 QuillMark 正在运行。\n");
}
// The command line is wrong; each is followed by the usage on standard error.
inline QString NoCommand()
{
    return QCoreApplication::translate("Qmk", "没有给出命令。");
}
inline QString UnknownCommand()
{
    return QCoreApplication::translate("Qmk", "未知命令「%1」。");
}
inline QString UnknownOption()
{
    return QCoreApplication::translate("Qmk", "未知选项「%1」。");
}
// %1 is the bare option name: "--run-dir=" is reported as "--run-dir".
inline QString OptionNeedsValue()
{
    return QCoreApplication::translate("Qmk", "选项「%1」后面缺少目录。");
}
// %1 the option, %2 the command.
inline QString OptionNotForCommand()
{
    return QCoreApplication::translate("Qmk", "选项「%1」不适用于命令 %2。");
}
// %1 the command.
inline QString MissingArgument()
{
    return QCoreApplication::translate("Qmk", "命令 %1 缺少参数。");
}
// %1 the first argument too many, %2 the command.
inline QString ExtraArgument()
{
    return QCoreApplication::translate("Qmk", "多余的参数「%1」（命令 %2 不接受它）。");
}
inline QString BadChangeId()
{
    return QCoreApplication::translate("Qmk", "「%1」不是更改编号（编号见 qmk history）。");
}
inline QString NoRunDir()
{
    return QCoreApplication::translate("Qmk", "运行目录「%1」不存在。");
}
inline QString Busy()
{
    return QCoreApplication::translate("Qmk", "QuillMark 正在运行（窗口或另一个 qmk），请先关闭它再试。");
}

inline QString NoGameDir()
{
    return QCoreApplication::translate("Qmk",
                                       "没有游戏目录：请用 --game-dir 指定，或在 QuillMark 中设置游戏路径。");
}
inline QString NotGameDir()
{
    return QCoreApplication::translate("Qmk", "「%1」不是游戏目录（其中没有 Game 文件夹）。");
}
// Also met in a removal when a name is given more often than it has rows: with one row, the second
// mention gets this line.
inline QString NotInList()
{
    return QCoreApplication::translate("Qmk", "列表中没有「%1」。");
}
inline QString FileNotFound()
{
    return QCoreApplication::translate("Qmk", "找不到文件");
}
// A reason that mountable() joins to the file name, so it carries no %1. It answers for a file
// whose suffix is not zip, map or sou, in any letter case.
inline QString NotASkinArchive()
{
    return QCoreApplication::translate("Qmk", "皮肤文件是 .zip 压缩包，这个文件不是");
}
inline QString IsMapPack()
{
    return QCoreApplication::translate("Qmk", "这是地图包，请在 QuillMark 的地图语音包管理中安装");
}
inline QString IsVoicePack()
{
    return QCoreApplication::translate("Qmk", "这是语音包，请在 QuillMark 的地图语音包管理中安装");
}
inline QString ReplaceHint()
{
    return QCoreApplication::translate("Qmk", "加 --replace 可替换已挂载的同名皮肤。");
}
// The lines of what was done: %1 the file (mount: %2 its hero).
inline QString Mounted()
{
    // The two-value form of arg() fills both places at once, so a file name that contains "%2"
    // stays as it is.
    return QCoreApplication::translate("Qmk", "已挂载 %1\t%2");
}
inline QString Removed()
{
    return QCoreApplication::translate("Qmk", "已删除 %1");
}
inline QString RemovedWithoutCopy()
{
    return QCoreApplication::translate("Qmk", "已删除（未保留副本，不可撤销） %1");
}
inline QString Enabled()
{
    return QCoreApplication::translate("Qmk", "已启用 %1");
}
inline QString Disabled()
{
    return QCoreApplication::translate("Qmk", "已停用 %1");
}
inline QString BackedUp()
{
    return QCoreApplication::translate("Qmk", "已备份 %1");
}
// CommandLine drops the "#" when it reads a change number, so a number can also be typed in this
// form.
inline QString Undone()
{
    return QCoreApplication::translate("Qmk", "已撤销 #%1");
}

inline QString NothingToUndo()
{
    return QCoreApplication::translate("Qmk", "没有可撤销的更改。");
}
inline QString NotAFolder()
{
    return QCoreApplication::translate("Qmk", "「%1」不是可用的目录。");
}
inline QString CannotCreate()
{
    return QCoreApplication::translate("Qmk", "无法创建「%1」。");
}
inline QString NotBackedUp()
{
    return QCoreApplication::translate("Qmk", "「%1」未能备份（文件不存在或无法复制）。");
}
inline QString SavedIn()
{
    return QCoreApplication::translate("Qmk", "保存位置：%1");
}

// The three problem lines differ in where the skin is missing: here from the Game folder, in
// UnlistedSkin() from ClientZips, in UnrecordedArchive() from the records.
inline QString VanishedArchive()
{
    return QCoreApplication::translate("Qmk", "Game文件夹中无此皮肤文件：%1");
}
inline QString UnlistedSkin()
{
    return QCoreApplication::translate("Qmk", "ClientZips文件中不存在此皮肤信息：%1");
}
inline QString UnrecordedArchive()
{
    return QCoreApplication::translate("Qmk", "已在游戏列表中但未记录：%1");
}
inline QString NoProblems()
{
    return QCoreApplication::translate("Qmk", "未扫描到任何问题");
}
// The count goes in through %1, not through the n argument of translate(), so one wording serves
// for one problem and for many.
inline QString ProblemsFound()
{
    return QCoreApplication::translate("Qmk", "发现%1个问题，用 qmk repair --fix 修复。");
}
inline QString ProblemsFixed()
{
    return QCoreApplication::translate("Qmk", "已修复%1个问题");
}
inline QString ProblemsLeft()
{
    return QCoreApplication::translate("Qmk", "有%1个问题未能修复。");
}
} // namespace CliTexts

} // namespace quillmark
