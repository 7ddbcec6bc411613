/*
 * Works out which hero a set of archive paths belongs to and looks up hero titles, both against
 * one constant table. heroOfEntries cuts each path down to the folder after a "characters" part,
 * maps that folder to a known hero where it can, tallies it under a lower-case key and picks a
 * winner at the end. titleOf scans the same table on its own and accepts the spelling
 * heroOfEntries returns for a known hero. The table is constant, so calls share no changing state
 * and need no order.
 */
#include "engine/herotitles.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace qmk::engine {

namespace HeroTitles {
namespace {

// Both views point at string literals, which live as long as the program, so functions here can
// hand them out without copying.
struct Title
{
    std::string_view internalName;
    std::string_view title;
};

// Internal names as in the game's files; titles as the Chinese client shows them.
constexpr Title titles[] = {
    {"Aatrox", "暗裔剑魔"},
    {"Ahri", "九尾妖狐"},
    {"Akali", "离群之刺"},
    {"Akshan", "影哨"},
    {"Alistar", "牛头酋长"},
    {"Ambessa", "铁血狼母"},
    {"Amumu", "殇之木乃伊"},
    {"Anivia", "冰晶凤凰"},
    {"Annie", "黑暗之女"},
    {"Aphelios", "残月之肃"},
    {"Ashe", "寒冰射手"},
    {"AurelionSol", "铸星龙王"},
    {"Aurora", "双界灵兔"},
    {"Azir", "沙漠皇帝"},
    {"Bard", "星界游神"},
    {"Belveth", "虚空女皇"},
    {"Blitzcrank", "蒸汽机器人"},
    {"Brand", "复仇焰魂"},
    {"Braum", "弗雷尔卓德之心"},
    {"Briar", "狂厄蔷薇"},
    {"Caitlyn", "皮城女警"},
    {"Camille", "青钢影"},
    {"Cassiopeia", "魔蛇之拥"},
    {"Chogath", "虚空恐惧"},
    {"Corki", "英勇投弹手"},
    {"Darius", "诺克萨斯之手"},
    {"Diana", "皎月女神"},
    {"DrMundo", "祖安狂人"},
    {"Draven", "荣耀行刑官"},
    {"Ekko", "时间刺客"},
    {"Elise", "蜘蛛女皇"},
    {"Evelynn", "痛苦之拥"},
    {"Ezreal", "探险家"},
    {"FiddleSticks", "远古恐惧"},
    {"Fiora", "无双剑姬"},
    {"Fizz", "潮汐海灵"},
    {"Galio", "正义巨像"},
    {"Gangplank", "海洋之灾"},
    {"Garen", "德玛西亚之力"},
    {"Gnar", "迷失之牙"},
    {"Gragas", "酒桶"},
    {"Graves", "法外狂徒"},
    {"Gwen", "灵罗娃娃"},
    {"Hecarim", "战争之影"},
    {"Heimerdinger", "大发明家"},
    {"Hwei", "异画师"},
    {"Illaoi", "海兽祭司"},
    {"Irelia", "刀锋舞者"},
    {"Ivern", "翠神"},
    {"Janna", "风暴之怒"},
    {"JarvanIV", "德玛西亚皇子"},
    {"Jax", "武器大师"},
    {"Jayce", "未来守护者"},
    {"Jhin", "戏命师"},
    {"Jinx", "暴走萝莉"},
    {"Kaisa", "虚空之女"},
    {"Kalista", "复仇之矛"},
    {"Karma", "天启者"},
    {"Karthus", "死亡颂唱者"},
    {"Kassadin", "虚空行者"},
    {"Katarina", "不祥之刃"},
    {"Kayle", "正义天使"},
    {"Kayn", "影流之镰"},
    {"Kennen", "狂暴之心"},
    {"Khazix", "虚空掠夺者"},
    {"Kindred", "永猎双子"},
    {"Kled", "暴怒骑士"},
    {"KogMaw", "深渊巨口"},
    {"KSante", "纳祖芒荣耀"},
    {"Leblanc", "诡术妖姬"},
    {"LeeSin", "盲僧"},
    {"Leona", "曙光女神"},
    {"Lillia", "含羞蓓蕾"},
    {"Lissandra", "冰霜女巫"},
    {"Lucian", "圣枪游侠"},
    {"Lulu", "仙灵女巫"},
    {"Lux", "光辉女郎"},
    {"Malphite", "熔岩巨兽"},
    {"Malzahar", "虚空先知"},
    {"Maokai", "扭曲树精"},
    {"MasterYi", "无极剑圣"},
    {"Mel", "流光镜影"},
    {"Milio", "明烛"},
    {"MissFortune", "赏金猎人"},
    {"MonkeyKing", "齐天大圣"},
    {"Mordekaiser", "铁铠冥魂"},
    {"Morgana", "堕落天使"},
    {"Naafiri", "百裂冥犬"},
    {"Nami", "唤潮鲛姬"},
    {"Nasus", "沙漠死神"},
    {"Nautilus", "深海泰坦"},
    {"Neeko", "万花通灵"},
    {"Nidalee", "狂野女猎手"},
    {"Nilah", "不羁之悦"},
    {"Nocturne", "永恒梦魇"},
    {"Nunu", "雪原双子"},
    {"Olaf", "狂战士"},
    {"Orianna", "发条魔灵"},
    {"Ornn", "山隐之焰"},
    {"Pantheon", "不屈之枪"},
    {"Poppy", "圣锤之毅"},
    {"Pyke", "血港鬼影"},
    {"Qiyana", "元素女皇"},
    {"Quinn", "德玛西亚之翼"},
    {"Rakan", "幻翎"},
    {"Rammus", "披甲龙龟"},
    {"RekSai", "虚空遁地兽"},
    {"Rell", "镕铁少女"},
    {"Renata", "炼金男爵"},
    {"Renekton", "荒漠屠夫"},
    {"Rengar", "傲之追猎者"},
    {"Riven", "放逐之刃"},
    {"Rumble", "机械公敌"},
    {"Ryze", "流浪法师"},
    {"Samira", "沙漠玫瑰"},
    {"Sejuani", "北地之怒"},
    {"Senna", "涤魂圣枪"},
    {"Seraphine", "星籁歌姬"},
    {"Sett", "腕豪"},
    {"Shaco", "恶魔小丑"},
    {"Shen", "暮光之眼"},
    {"Shyvana", "龙血武姬"},
    {"Singed", "炼金术士"},
    {"Sion", "亡灵战神"},
    {"Sivir", "战争女神"},
    {"Skarner", "水晶先锋"},
    {"Smolder", "炽炎雏龙"},
    {"Sona", "琴瑟仙女"},
    {"Soraka", "众星之子"},
    {"Swain", "诺克萨斯统领"},
    {"Sylas", "解脱者"},
    {"Syndra", "暗黑元首"},
    {"TahmKench", "河流之王"},
    {"Taliyah", "岩雀"},
    {"Talon", "刀锋之影"},
    {"Taric", "瓦洛兰之盾"},
    {"Teemo", "迅捷斥候"},
    {"Thresh", "魂锁典狱长"},
    {"Tristana", "麦林炮手"},
    {"Trundle", "巨魔之王"},
    {"Tryndamere", "蛮族之王"},
    {"TwistedFate", "卡牌大师"},
    {"Twitch", "瘟疫之源"},
    {"Udyr", "兽灵行者"},
    {"Urgot", "无畏战车"},
    {"Varus", "惩戒之箭"},
    {"Vayne", "暗夜猎手"},
    {"Veigar", "邪恶小法师"},
    {"Velkoz", "虚空之眼"},
    {"Vex", "愁云使者"},
    {"Vi", "皮城执法官"},
    {"Viego", "破败之王"},
    {"Viktor", "机械先驱"},
    {"Vladimir", "猩红收割者"},
    {"Volibear", "不灭狂雷"},
    {"Warwick", "祖安怒兽"},
    {"Xayah", "逆羽"},
    {"Xerath", "远古巫灵"},
    {"XinZhao", "德邦总管"},
    {"Yasuo", "疾风剑豪"},
    {"Yone", "封魔剑魂"},
    {"Yorick", "牧魂人"},
    {"Yuumi", "魔法猫咪"},
    {"Zac", "生化魔人"},
    {"Zed", "影流之主"},
    {"Zeri", "祖安花火"},
    {"Ziggs", "爆破鬼才"},
    {"Zilean", "时光守护者"},
    {"Zoe", "暮光星灵"},
    {"Zyra", "荆棘之兴"},
};

// The cast comes first because std::tolower is undefined for negative values, which UTF-8 bytes
// have where char is signed.
char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// The sizes must be compared first: this form of std::equal takes no end for b and would read past
// a shorter one.
bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Internal hero names are plain ASCII letters, digits and underscores.
bool isHeroName(std::string_view name)
{
    // The empty check matters for doubled separators: in "Characters//Ahri/a.bin" the part after
    // "Characters" is empty, is refused, and the entry gives no hero.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// The hero folder an entry lies in (or is), empty when none.
std::string_view heroOfEntry(std::string_view entry)
{
    // "DATA/Characters/Ahri/a.bin" yields "Ahri": the second part sets the flag, the third is
    // returned. "Characters/Ahri" yields nothing, as no separator follows the name, while
    // "Characters/Ahri/" yields "Ahri".
    size_t begin = 0;
    bool afterCharacters = false;
    while (begin < entry.size()) {
        const size_t sep = entry.find_first_of("/\\", begin);
        if (sep == std::string_view::npos)
            return {}; // the last part is a file, not a folder
        const std::string_view part = entry.substr(begin, sep - begin);
        if (afterCharacters && isHeroName(part))
            return part;
        // Set afresh for each part, so only the part directly after "characters" can be the hero;
        // when that one is refused, the search goes on for a later "characters".
        afterCharacters = equalsIgnoringCase(part, "characters");
        begin = sep + 1;
    }
    return {};
}

// The table's spelling of a known hero, or empty.
std::string_view knownHero(std::string_view name)
{
    for (const Title& t : titles) {
        if (equalsIgnoringCase(t.internalName, name))
            return t.internalName;
    }
    return {};
}

// The known hero a folder belongs to: the hero itself, or the hero whose name begins the name of
// one of its companion objects ("AnnieTibbers", "AzirSoldier"). The longest match wins; names of
// fewer than three letters match only exactly.
std::string_view ownerOf(std::string_view folder)
{
    // The loop below wants a folder longer than the hero's name, so this lookup is the only way a
    // two-letter name such as "Vi" can match.
    if (const std::string_view exact = knownHero(folder); !exact.empty())
        return exact;
    std::string_view best;
    for (const Title& t : titles) {
        const std::string_view hero = t.internalName;
        // "AnnieTibbers" is longer than "Annie" and starts with it, so Annie owns it. Without the
        // three-letter minimum, a folder such as "VioletOrb" would fall to "Vi". Two matches of
        // equal length would be the same name, so the table's order does not affect the result.
        if (hero.size() >= 3 && hero.size() > best.size() && folder.size() > hero.size() &&
            equalsIgnoringCase(folder.substr(0, hero.size()), hero))
            best = hero;
    }
    return best;
}

} // namespace

// Needs the hero's whole name: "AnnieTibbers" has no title here, whereas heroOfEntries has already
// turned such a folder into "Annie".
std::string_view titleOf(std::string_view internalName)
{
    for (const Title& t : titles) {
        if (equalsIgnoringCase(t.internalName, internalName))
            return t.title;
    }
    return {};
}

std::string heroOfEntries(const std::vector<std::string>& entryNames)
{
    struct Count
    {
        std::string spelling; // the table's, or as first seen for unknown names
        bool known = false;
        size_t count = 0;
        // Rank among the distinct heroes found, not the index of the entry; it is needed because
        // the map iterates in key order and forgets which came first.
        size_t firstSeen = 0;
    };
    std::map<std::string, Count> counts;
    for (const std::string& entry : entryNames) {
        const std::string_view folder = heroOfEntry(entry);
        if (folder.empty())
            continue;
        const std::string_view owner = ownerOf(folder);
        // An unknown folder stands for itself. Its key cannot collide with a known hero's, since
        // ownerOf would have matched that name exactly, so `known` holds for all entries under one
        // key.
        const std::string_view hero = owner.empty() ? folder : owner;
        std::string key(hero);
        std::transform(key.begin(), key.end(), key.begin(), lower);
        // counts.size() is taken before the insertion, so the first hero gets rank 0 and the next
        // new one 1. For a key already present try_emplace changes nothing, which keeps the first
        // spelling and rank.
        auto [it, inserted] =
            counts.try_emplace(key, Count{std::string(hero), !owner.empty(), 0, counts.size()});
        ++it->second.count;
    }
    // Known heroes come before unknown folders (monsters, minions, heroes newer than the table).
    const Count* best = nullptr;
    for (const auto& [key, c] : counts) {
        // Comparing the bools puts known above unknown before counts matter: Annie with 2 entries
        // beats an unknown folder with 5.
        if (!best || c.known > best->known ||
            (c.known == best->known &&
             (c.count > best->count || (c.count == best->count && c.firstSeen < best->firstSeen))))
            best = &c;
    }
    return best ? best->spelling : std::string();
}

} // namespace HeroTitles

} // namespace qmk::engine
