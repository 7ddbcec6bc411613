#include "quillmark/library/historytext.h"

#include <QStringList>

using namespace qmk;

namespace quillmark {

namespace HistoryText {
QString files(const ChangeJournal::Batch& batch, int limit)
{
    QStringList names;
    for (const ChangeJournal::Intent& i : batch.intents)
        if (!i.file.isEmpty() && !names.contains(i.file))
            names << i.file;
    if (names.size() <= limit)
        return names.join(QStringLiteral("、"));
    return names.mid(0, limit).join(QStringLiteral("、")) + QStringLiteral("等%1个").arg(names.size());
}

QString state(ChangeJournal::State s)
{
    switch (s) {
    case ChangeJournal::State::Open:
        return QStringLiteral("未完成");
    case ChangeJournal::State::Done:
        return QStringLiteral("成功");
    case ChangeJournal::State::Refused:
        return QStringLiteral("失败");
    case ChangeJournal::State::RolledBack:
        return QStringLiteral("启动时已撤回");
    case ChangeJournal::State::Finished:
        return QStringLiteral("启动时已完成");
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
    QString text = bad == 0 ? QStringLiteral("成功") : good == 0 ? QStringLiteral("失败") : QStringLiteral("部分失败");
    if (batch.undoes != 0)
        text += QStringLiteral("（撤销了 #%1）").arg(batch.undoes);
    if (batch.undoneBy != 0)
        text += QStringLiteral("，已被 #%1 撤销").arg(batch.undoneBy);
    return text;
}
} // namespace HistoryText

} // namespace quillmark
