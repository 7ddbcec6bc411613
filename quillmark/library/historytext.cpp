#include "quillmark/library/historytext.h"

#include "quillmark/library/storetexts.h"

#include <QCoreApplication>
#include <QStringList>

using namespace qmk;

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(HistoryText)
};
} // namespace

namespace quillmark {

namespace HistoryText {
QString files(const ChangeJournal::Batch& batch, int limit)
{
    QStringList names;
    for (const ChangeJournal::Intent& i : batch.intents)
        if (!i.file.isEmpty() && !names.contains(i.file))
            names << i.file;
    if (names.size() <= limit)
        return names.join(Tx::tr("、"));
    return names.mid(0, limit).join(Tx::tr("、")) + Tx::tr("等%1个").arg(names.size());
}

QString action(const QString& stored)
{
    // An undo of an undo is stored as "撤销：撤销：action": each prefix is translated in turn.
    if (stored.startsWith(StoreTexts::UndoPrefix))
        return QCoreApplication::translate("StoreTexts", QT_TRANSLATE_NOOP("StoreTexts", "撤销：")) +
               action(stored.mid(StoreTexts::UndoPrefix.size()));
    return QCoreApplication::translate("StoreTexts", stored.toUtf8().constData());
}

QString action(const ChangeJournal::Batch& batch)
{
    if (batch.action != StoreTexts::ActionToggle)
        return action(batch.action);
    bool enabled = false;
    bool disabled = false;
    for (const ChangeJournal::Intent& i : batch.intents) {
        enabled = enabled || i.kind == ChangeJournal::Kind::Enable;
        disabled = disabled || i.kind == ChangeJournal::Kind::Disable;
    }
    if (enabled == disabled)
        return action(batch.action);
    return enabled ? Tx::tr("启用") : Tx::tr("停用");
}

QString state(ChangeJournal::State s)
{
    switch (s) {
    case ChangeJournal::State::Open:
        return Tx::tr("未完成");
    case ChangeJournal::State::Done:
        return Tx::tr("成功");
    case ChangeJournal::State::Refused:
        return Tx::tr("失败");
    case ChangeJournal::State::RolledBack:
        return Tx::tr("启动时已撤回");
    case ChangeJournal::State::Finished:
        return Tx::tr("启动时已完成");
    }
    return {};
}

QString result(const ChangeJournal::Batch& batch)
{
    int good = 0;
    int bad = 0;
    for (const ChangeJournal::Intent& i : batch.intents) {
        if (i.state == ChangeJournal::State::Done || i.state == ChangeJournal::State::Finished)
            ++good;
        else
            ++bad;
    }
    // An undo that did not put back every change of its target is not a success, even when each
    // of its own steps was.
    if (batch.undoes != 0 && !batch.complete && good > 0 && bad == 0)
        bad = 1;
    // Nothing done is never a success.
    QString text = good == 0 ? Tx::tr("失败") : bad == 0 ? Tx::tr("成功") : Tx::tr("部分失败");
    if (batch.undoes != 0)
        text += Tx::tr("（撤销了 #%1）").arg(batch.undoes);
    if (batch.undoneBy != 0)
        text += Tx::tr("，已被 #%1 撤销").arg(batch.undoneBy);
    return text;
}
} // namespace HistoryText

} // namespace quillmark
