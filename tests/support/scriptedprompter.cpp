/*
 * Plays the user's part in tests: each call is appended to `calls` with its kind, and the calls
 * that return something then take the next entry of their own queue. The queues must therefore be
 * filled before the code under test asks. Nothing waits for input.
 */
#include "tests/support/scriptedprompter.h"

void ScriptedPrompter::message(Icon icon, const QString& caption, const QString& text)
{
    calls.append({QStringLiteral("message"), icon, caption, text});
}

bool ScriptedPrompter::askYesNo(Icon icon, const QString& caption, const QString& text)
{
    calls.append({QStringLiteral("ask"), icon, caption, text});
    return answers.isEmpty() ? true : answers.dequeue();
}

QStringList ScriptedPrompter::pickFiles(const QString& title, const QString& filter)
{
    calls.append({QStringLiteral("pickFiles"), Icon::None, title, filter});
    return files.isEmpty() ? QStringList{} : files.dequeue();
}

QString ScriptedPrompter::pickFolder(const QString& title)
{
    calls.append({QStringLiteral("pickFolder"), Icon::None, title, {}});
    return folders.isEmpty() ? QString{} : folders.dequeue();
}

// The filter is not recorded; the suggested name goes into the text field.
QString ScriptedPrompter::pickSaveFile(const QString& title, const QString& suggestedName, const QString&)
{
    calls.append({QStringLiteral("pickSaveFile"), Icon::None, title, suggestedName});
    return savePaths.isEmpty() ? QString{} : savePaths.dequeue();
}

QStringList ScriptedPrompter::texts() const
{
    // The pickers and showCopyable are left out, so expected lists hold message and question texts
    // only.
    QStringList out;
    for (const Call& c : calls)
        if (c.kind == QLatin1String("message") || c.kind == QLatin1String("ask"))
            out << c.text;
    return out;
}

void ScriptedPrompter::showCopyable(const QString& caption, const QString& text, const QString& copyable)
{
    Call call{QStringLiteral("copyable"), Icon::Information, caption, text};
    call.copyable = copyable;
    calls.append(call);
}
