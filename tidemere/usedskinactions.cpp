/*
 * Keeps three things in step for a hero: the archive in the game folder, its entry in the game's
 * list text and the record in the used-skin list. check() compares them and repairs what differs,
 * while remove() uninstalls on request. Both finish the engine's work before they drop the record,
 * then save, run the hook and show the message. removeHero() only finds the row and hands over to
 * remove().
 */
#include "tidemere/usedskinactions.h"

#include "common/engine/enginebinding.h"
#include "common/gamefolder/gamefolder.h"
#include "common/ui/prompter.h"
#include "tidemere/tidemerenames.h"
#include "tidemere/usedskinlist.h"
#include "tidemere/weeklyinput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// This file's texts, under a fixed translation context.
struct Tx
{
    Q_DECLARE_TR_FUNCTIONS(UsedSkinActions)
};
} // namespace

using namespace qmk;

namespace tidemere {

UsedSkinActions::UsedSkinActions(const QString& runDir, const QString& gameDir, EngineBinding& engine,
                                 Prompter& prompter)
    : m_runDir(runDir), m_gameDir(gameDir), m_engine(engine), m_prompter(prompter)
{
}

QString UsedSkinActions::recordFilePath() const
{
    return QDir(m_runDir).filePath(TidemereNames::UsedSkinFile);
}

// Called just before engine work, so a row that needs none also passes without an engine. It shows
// the error itself; callers only return EngineMissing.
bool UsedSkinActions::engineReady()
{
    if (m_engine.load())
        return true;
    m_prompter.message(Prompter::Icon::Error, TidemereNames::Caption, m_engine.error());
    return false;
}

// The row must be valid. File present and listed is Fine, present but unlisted is Relisted, and no
// file means Removed whether listed or not.
UsedSkinActions::CheckResult UsedSkinActions::check(UsedSkinList& list, int row)
{
    const QString hero = list.rows().at(row).hero;
    const QString name = TidemereNames::weeklyArchiveName(hero);
    const QString listText = GameFolder::readListText(m_gameDir);
    // A record whose hero cannot name a file in the game folder has no archive there.
    const bool safe = WeeklyInput::isSafeHeroName(hero);
    // The name test comes first, so an unsafe name never becomes a path. A hero such as "a/b"
    // skips both engine branches and its record is dropped.
    if (safe && QFileInfo::exists(GameFolder::archivePath(m_gameDir, name))) {
        if (!GameFolder::isListed(listText, name)) {
            if (!engineReady())
                return CheckResult::EngineMissing;
            // 1 puts the archive back into the list; the 0 further down takes it out.
            m_engine.enableOperation(m_gameDir, name, 1);
            m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption,
                               Tx::tr("此皮肤有问题，自动修复成功。"));
            return CheckResult::Relisted;
        }
        m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption,
                           Tx::tr("此皮肤没有问题，可以放心使用。"));
        return CheckResult::Fine;
    }
    // The archive is missing here. Its leftover listing goes before the record, so a missing
    // engine leaves the record in place for another check.
    if (safe && GameFolder::isListed(listText, name)) {
        if (!engineReady())
            return CheckResult::EngineMissing;
        m_engine.enableOperation(m_gameDir, name, 0);
    }
    list.removeAt(row);
    list.save(recordFilePath());
    if (m_removed)
        m_removed();
    m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption,
                       Tx::tr("此皮肤已失效，自动删除成功。"));
    return CheckResult::Removed;
}

UsedSkinActions::DeleteResult UsedSkinActions::remove(UsedSkinList& list, int row)
{
    if (!m_prompter.askYesNo(Prompter::Icon::Question, TidemereNames::Caption,
                             Tx::tr("请确认是否删除此皮肤？")))
        return DeleteResult::Kept;
    const QString hero = list.rows().at(row).hero;
    // Such a record stays here even after a Yes; check() is the action that drops it.
    if (!WeeklyInput::isSafeHeroName(hero))
        return DeleteResult::Kept;
    if (!engineReady())
        return DeleteResult::EngineMissing;
    // Only a result of 1 counts as removed. Otherwise the record stays, so the deletion can be
    // tried again.
    if (m_engine.uninstallSkin(m_gameDir, TidemereNames::weeklyArchiveName(hero)) != 1)
        return DeleteResult::Kept;
    list.removeAt(row);
    list.save(recordFilePath());
    if (m_removed)
        m_removed();
    m_prompter.message(Prompter::Icon::Information, TidemereNames::Caption, Tx::tr("删除成功！"));
    return DeleteResult::Deleted;
}

// Works on its own list loaded from the file; a caller holding another UsedSkinList must load it
// again to see the change.
UsedSkinActions::DeleteResult UsedSkinActions::removeHero(const QString& hero)
{
    UsedSkinList list;
    list.load(recordFilePath());
    const int row = list.indexOfHero(hero);
    if (row < 0)
        return DeleteResult::Kept;
    return remove(list, row);
}

} // namespace tidemere
