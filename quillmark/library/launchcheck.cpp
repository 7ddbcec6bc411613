/*
 * Looks for enabled skins the game would not load and, if the user agrees, puts them right before
 * the start. find() collects the findings, questionText() words them, and beforeLaunch() runs both
 * and then applies the fixes. The same-hero findings are row numbers, so they are valid only for
 * the rows they were taken from.
 */
#include "quillmark/library/launchcheck.h"

#include "common/ui/prompter.h"
#include "quillmark/library/librarytexts.h"
#include "quillmark/library/mountedskins.h"
#include "quillmark/library/patchwatchdog.h"
#include "quillmark/library/sets/settexts.h"
#include "quillmark/library/wardrobe/oneskinperhero.h"

#include <QCoreApplication>
#include <QHash>

using namespace qmk;

namespace quillmark {

namespace {
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(LaunchCheck)
};

QString quoted(const QStringList& names)
{
    // The separator closes one quote and opens the next, so a and b become 「a」「b」.
    return Tx::tr("「%1」").arg(names.join(Tx::tr("」「")));
}
} // namespace

LaunchCheck::Findings LaunchCheck::find(const QList<MountRecord>& rows, const PatchWatchdog& watchdog)
{
    Findings f;
    f.unlisted = watchdog.unlisted();
    QHash<QString, QList<int>> enabledOfHero;
    // QHash keeps no order, so this list remembers the heroes as they were first met. Enabled rows
    // 0 to 3 with heroes A, B, B, A give the groups {0, 3} and {1, 2}.
    QStringList order;
    for (int row = 0; row < rows.size(); ++row) {
        const MountRecord& r = rows[row];
        if (r.status != MountRecord::StatusEnabled)
            continue;
        // The operator adds an empty list for a new hero, and that emptiness marks the hero's
        // first enabled row.
        QList<int>& list = enabledOfHero[r.heroName];
        if (list.isEmpty())
            order << r.heroName;
        list << row;
    }
    for (const QString& hero : order)
        if (enabledOfHero.value(hero).size() > 1)
            f.sameHero << enabledOfHero.value(hero);
    return f;
}

QString LaunchCheck::questionText(const Findings& f, const QList<MountRecord>& rows)
{
    QStringList lines{Tx::tr("启动游戏前发现：")};
    if (!f.unlisted.isEmpty())
        lines << Tx::tr("· %1个已启用的皮肤不在游戏的列表中（游戏更新常会这样），游戏不会加载：%2")
                     .arg(f.unlisted.size())
                     .arg(quoted(f.unlisted));
    for (const QList<int>& group : f.sameHero) {
        QStringList files;
        for (int row : group)
            files << rows[row].fileName;
        lines << Tx::tr("· 英雄「%1」同时启用了%2，游戏只会加载其中一个。")
                     .arg(rows[group.first()].heroName, quoted(files));
    }
    QStringList fixes;
    if (!f.unlisted.isEmpty())
        fixes << Tx::tr("重新启用不在列表中的皮肤");
    if (!f.sameHero.isEmpty())
        fixes << Tx::tr("每个英雄只保留最后挂载的一个");
    lines << QString()
          << Tx::tr("是否先修正再启动？选「是」%1（可在历史记录中撤销）；选「否」保持现状直接启动。")
                 .arg(fixes.join(Tx::tr("，")));
    return lines.join(QStringLiteral("\r\n"));
}

LaunchCheck::Findings LaunchCheck::beforeLaunch(MountedSkins& store, PatchWatchdog& watchdog,
                                                Prompter& prompter)
{
    const Findings f = find(store.rows(), watchdog);
    // While a store action is open nothing is asked or changed, but the caller still gets the
    // findings.
    if (f.clean() || store.inAction())
        return f;
    if (!prompter.askYesNo(Prompter::Icon::Question, LibraryTexts::Caption, questionText(f, store.rows())))
        return f;
    // Relisting comes first, yet the row numbers in f are used again below, so it must not add,
    // remove or move rows.
    if (!f.unlisted.isEmpty())
        watchdog.relistAll();
    QList<int> keep;
    // Each group is in ascending row order, so last() is its highest row: of {0, 3}, row 3 stays
    // enabled.
    for (const QList<int>& group : f.sameHero)
        keep << group.last();
    if (!keep.isEmpty()) {
        const OneSkinPerHero::Result r = OneSkinPerHero(store, keep, SetTexts::ActionLaunchFix).run();
        if (!r.refused.isEmpty())
            prompter.message(Prompter::Icon::Warning, LibraryTexts::Caption,
                             SetTexts::RefusedLead().arg(r.refused.join(QStringLiteral("、"))));
    }
    // These are the findings from before the fixes, so clean() is false even when all of them were
    // put right.
    return f;
}

} // namespace quillmark
