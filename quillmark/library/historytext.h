#pragma once

#include "common/records/changejournal.h"

#include <QString>

namespace quillmark {

// How the history (window and qmk) words one journal batch.
namespace HistoryText {
// The archives it touched, "a.zip、b.zip", at most `limit` names then "等N个".
QString files(const qmk::ChangeJournal::Batch& batch, int limit = 3);
// "成功", "部分失败", "失败", "未完成" or "已撤销"; an undo adds which change it reversed.
QString result(const qmk::ChangeJournal::Batch& batch);
// A stored action name (StoreTexts::Action*, an undo "撤销：" + action) in the interface language;
// a name this program did not write is shown as stored.
QString action(const QString& stored);
// The batch's action as action() words it, except that an enable/disable says which of the two
// happened ("启用", "停用", or both when the batch did both).
QString action(const qmk::ChangeJournal::Batch& batch);
// "成功" / "被拒绝" / ... for one intent.
QString state(qmk::ChangeJournal::State state);
} // namespace HistoryText

} // namespace quillmark
