#pragma once

#include "common/ui/prompter.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// A Prompter that answers from a script and records every call, for flow tests.
class ScriptedPrompter final : public qmk::Prompter
{
public:
    struct Call
    {
        QString kind; // "message", "ask", "pickFiles", "pickFolder", "pickSaveFile", "copyable"
        Icon icon = Icon::None;
        QString caption;
        QString text;
        QString copyable; // showCopyable's text to copy
    };

    // Answers, taken in order; when a queue is empty: yes, no files, no folder, no save path.
    QQueue<bool> answers;
    QQueue<QStringList> files;
    QQueue<QString> folders;
    QQueue<QString> savePaths;
    QList<Call> calls;

    void message(Icon icon, const QString& caption, const QString& text) override;
    bool askYesNo(Icon icon, const QString& caption, const QString& text) override;
    QStringList pickFiles(const QString& title, const QString& filter) override;
    QString pickFolder(const QString& title) override;
    QString pickSaveFile(const QString& title, const QString& suggestedName, const QString& filter) override;
    void showCopyable(const QString& caption, const QString& text, const QString& copyable) override;

    // The texts of every message and question, in order.
    QStringList texts() const;
};
