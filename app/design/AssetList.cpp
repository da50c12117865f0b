/*
 * Turns a hand-kept table of file names, grouped by who asks for them, into one list with a single
 * entry per name, and answers questions about it. The table is walked from top to bottom, and each
 * name either opens a new entry or adds a user to the one it already has, so the order of the rows
 * fixes the order of the result. Passage recordings and the shared backdrop come from loops
 * instead of rows. The lookups, counts and per-user queries then scan that finished list, which
 * does not change once built.
 */
#include "app/design/AssetList.h"

#include <algorithm>
#include <initializer_list>

#include "app/design/PrimerNumbers.h"

namespace primer {

namespace {

using Kind = AssetList::Kind;

// One row of the table: a user and the files of one kind it asks for, so a user with pictures,
// sounds and fonts has several rows. The names member only refers to its array, which lives as
// long as kGroups because the rows are braced directly in its initialiser; copying a Group would
// not copy the names.
struct Group {
    const char* user;
    Kind kind;
    std::initializer_list<const char*> names;
    // Rows may leave this out. The recordings are added as effects whatever the row's own kind,
    // and their number follows PrimerNumbers::kPassages.
    bool recordings = false;  // and the passage recordings, "0.ogg" to "44.ogg"
};

// Shared names are listed under each screen that uses them; all() keeps one entry each.
const Group kGroups[] = {
    {"Home",
     Kind::Image,
     {"dong_37-1.png",    "dong_15-1.png",    "dong_11-1.png",    "dong_11-2.png",
      "dong_13-1.png",    "dong_13-2.png",    "dong_10-1.png",    "dong_9-1.png",
      "dong_8-1.png",     "dong_7-1.png",     "dong_5-1.png",     "dong_6-1.png",
      "dong_1-1.png",     "dong_1-2.png",     "dong_4-1.png",     "btn_plag_3-1.png",
      "btn_plag_3-2.png", "btn_plag_2-1.png", "btn_plag_2-2.png", "btn_plag_2-3.png",
      "btn_plag_2-4.png", "dong_18-1.png",    "dong_18-2.png",    "dong_16-1.png",
      "dong_16-2.png"}},
    {"Home", Kind::Music, {"app_bg.ogg"}},
    {"Home",
     Kind::Effect,
     {"title.ogg", "btn_click.ogg", "list_boy.ogg", "home_mifeng.ogg", "home_mayi.ogg"}},

    {"LevelView", Kind::Image, {"dong_37-1.png",     "4_point_1.png",     "4_point_2.png",
                                "dong_25-1.png",     "dong_24-1.png",     "dong_23-1.png",
                                "dong_22-1.png",     "dong_21-1.png",     "dong_20-1.png",
                                "dong_5-1.png",      "dong_6-1.png",      "btn_plag_4-1.png",
                                "btn_plag_4-2.png",  "dong_26-1.png",     "dong_26-2.png",
                                "dong_28-1.png",     "dong_28-2.png",     "btn_plag_30_1.png",
                                "btn_plag_30_2.png", "btn_plag_20-1.png", "btn_plag_20-2.png"}},
    {"LevelView", Kind::Effect, {"btn_click.ogg", "list_boy.ogg", "list_teacher.ogg"}},
    {"LevelView", Kind::Font, {"HiraKakuProN-W3"}},

    {"JingDu",
     Kind::Image,
     {"btn_plag_14-2.png", "btn_plag_14-1.png", "btn_plag_4-1.png", "btn_plag_4-2.png",
      "btn_plag_13-3.png", "btn_plag_13-1.png", "btn_plag_13-4.png"}},
    {"JingDu", Kind::Effect, {"btn_click.ogg"}, true},
    {"JingDu", Kind::Font, {"fzkt.TTF"}},
    {"JingDu", Kind::Passages, {"lrc.plist"}},

    {"TongDu",
     Kind::Image,
     {"dong_37-1.png", "dong_yun_43-1.png", "dong_shan_44-1.png", "dong_4-1.png",
      "btn_plag_20-3.png", "btn_plag_20-4.png", "btn_plag_19-1.png", "btn_plag_22-1.png",
      "btn_plag_22-2.png", "btn_plag_18-1.png", "btn_plag_18-2.png", "btn_plag_18-3.png",
      "btn_plag_18-4.png", "btn_plag_4-1.png", "btn_plag_4-2.png", "jingduBtn.png",
      "jingduBtnSelected.png", "btn_plag_21-1.png", "btn_plag_21-2.png"}},
    {"TongDu", Kind::Effect, {"btn_click.ogg"}, true},
    {"TongDu", Kind::Font, {"fzkt.TTF"}},
    {"TongDu", Kind::Passages, {"lrc.plist"}},

    {"SampleLayer1",
     Kind::Image,
     {"dong_4_1.png", "dong_1_1.png", "dong_2_1.png", "dong_7_1.png", "dong_5_1.png",
      "dong_6_1.png", "dong_3_1.png", "dong_3_2.png", "dong_3_3.png", "dong_3_4.png"}},
    {"SampleLayer2",
     Kind::Image,
     {"dong_15_1.png", "dong_15_2.png", "dong_15_3.png", "dong_14_1.png", "dong_12_1.png",
      "dong_9_1.png", "dong_11_1.png", "dong_10_1.png", "dong_13_1.png"}},
    {"SampleLayer2", Kind::Effect, {"taiyang.ogg"}},
    {"SampleLayer3",
     Kind::Image,
     {"dong_17_1.png", "dong_18_1.png", "dong_86_1.png", "dong_20_1.png", "dong_19_1.png",
      "dong_19_2.png", "dong_19_3.png", "dong_19_4.png", "dong_19_5.png", "dong_8_1.png",
      "dong_8_2.png",  "dong_8_3.png",  "dong_8_4.png",  "dong_8_5.png",  "dong_21_1.png",
      "dong_22_1.png", "dong_23_1.png", "dong_24_1.png", "dong_25_1.png", "dong_26_1.png",
      "dong_27_1.png"}},
    {"SampleLayer3", Kind::Effect, {"daoshui.ogg"}},
    {"SampleLayer4",
     Kind::Image,
     {"dong_40_1.png", "dong_41_1.png", "dong_39_1.png", "dong_37_1.png", "dong_38_1.png",
      "dong_36_1.png", "dong_42_1.png", "dong_11_1.png", "dong_86_1.png"}},
    {"SampleLayer5",
     Kind::Image,
     {"dong_35_1.png", "dong_33_1.png", "dong_34_1.png", "dong_30_1.png", "dong_31_1.png",
      "dong_28_1.png", "dong_29_1.png"}},
    {"SampleLayer6",
     Kind::Image,
     {"dong_47_1.png", "dong_46_1.png", "dong_44_1.png", "dong_45_1.png", "dong_48_1.png",
      "dong_43_1.png", "dong_40_1.png"}},
    {"SampleLayer6", Kind::Effect, {"baobihou.ogg"}},
    {"SampleLayer7",
     Kind::Image,
     {"dong_53_1.png", "dong_53_2.png", "dong_54_1.png", "dong_51_1.png", "dong_52_1.png",
      "dong_49_1.png", "dong_50_1.png", "dong_40_1.png"}},
    {"SampleLayer7", Kind::Effect, {"beiduibaotonghou.ogg", "hai.ogg"}},
    {"SampleLayer8",
     Kind::Image,
     {"dong_64_1.png", "dong_62_1.png", "dong_63_1.png", "dong_61_1.png", "dong_59_1.png",
      "dong_60_1.png", "dong_58_1.png", "dong_57_1.png", "dong_56_1.png", "dong_55_1.png"}},
    {"SampleLayer8", Kind::Effect, {"pipa.ogg"}},
    {"SampleLayer9",
     Kind::Image,
     {"dong_76_1.png", "dong_75_1.png", "dong_73_1.png", "dong_73_2.png", "dong_74_1.png",
      "dong_74_2.png", "dong_70_1.png", "dong_71_1.png", "dong_72_1.png", "dong_72_2.png",
      "dong_77_1.png", "dong_77_2.png", "dong_77_3.png", "dong_77_4.png", "dong_78_1.png",
      "dong_78_2.png", "dong_78_3.png", "dong_78_4.png", "dong_79_1.png", "dong_79_2.png",
      "dong_79_3.png", "dong_79_4.png", "dong_10_1.png", "dong_51_1.png"}},
    {"SampleLayer9", Kind::Effect, {"pubu.ogg", "yu.ogg"}},
    {"SampleLayer10",
     Kind::Image,
     {"dong_69_1.png", "dong_67_1.png", "dong_68_1.png", "dong_11_1.png", "dong_40_1.png",
      "dong_86_1.png"}},
};

// Records that a user asks for a name. The first call for a name fixes its place and its kind; a
// later call can only add a user, so a different kind given then is ignored.
void add(std::vector<AssetList::Asset>& list, const std::string& name, Kind kind,
         const std::string& user) {
    // Names match exactly: "dong_37-1.png" and "dong_37_1.png" are two files with an entry each.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& a) { return a.name == name; });
    if (it == list.end()) {
        // Growing the vector may move its entries, so the iterator must not be used after this.
        list.push_back({name, kind, {user}});
    } else if (std::find(it->users.begin(), it->users.end(), user) == it->users.end()) {
        // Reached only for a user not yet noted, so a name repeated under one user leaves a single
        // mention.
        it->users.push_back(user);
    }
}

// Rows first, backdrop users last. "dong_37-1.png" already has the first entry, from Home, so the
// closing loop adds no entry: its users grow from Home, LevelView and TongDu to 13 with
// SampleLayer1 to SampleLayer10.
std::vector<AssetList::Asset> build() {
    std::vector<AssetList::Asset> list;
    for (const Group& g : kGroups) {
        for (const char* name : g.names) add(list, name, g.kind, g.user);
        // Recordings follow the row's own names: JingDu's row puts "0.ogg" to "44.ogg" right after
        // its effects and before "fzkt.TTF". TongDu's row then finds those 45 entries and only
        // adds itself as a user.
        if (g.recordings)
            for (int i = 0; i < PrimerNumbers::kPassages; ++i)
                add(list, std::to_string(i) + ".ogg", Kind::Effect, g.user);
    }
    // Every scene layer lies on the shared backdrop.
    for (int n = 1; n <= PrimerNumbers::kSceneLayers; ++n)
        add(list, "dong_37-1.png", Kind::Image, "SampleLayer" + std::to_string(n));
    return list;
}

}  // namespace

// The list is built on the first call, once even if several threads arrive together, and then
// kept, so references and pointers into it stay valid between calls.
const std::vector<AssetList::Asset>& AssetList::all() {
    static const std::vector<Asset> list = build();
    return list;
}

// A linear scan for the exact name, case included. The pointer leads into the shared list, so the
// caller must not delete it.
const AssetList::Asset* AssetList::find(const std::string& name) {
    for (const Asset& a : all())
        if (a.name == name) return &a;
    return nullptr;
}

// The switch has no default, so a compiler that checks enum switches can point out a Kind added
// without a text here.
const char* AssetList::kindName(Kind kind) {
    switch (kind) {
        case Kind::Image:
            return "image";
        case Kind::Music:
            return "music";
        case Kind::Effect:
            return "sound";
        case Kind::Font:
            return "font";
        case Kind::Passages:
            return "passage file";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

// Counts names, not uses: "btn_click.ogg" has four users and counts once. The two fonts are left
// out, so the result is the list's size less 2.
int AssetList::requiredCount() {
    return int(
        std::count_if(all().begin(), all().end(), [](const Asset& a) { return required(a.kind); }));
}

// The order is that of the whole list, not of the user's own row: for "TongDu", "dong_4-1.png"
// comes before "dong_yun_43-1.png" because Home had already listed it. For "SampleLayer1" the
// backdrop comes first, then the ten pictures of its row. An unknown user gives an empty vector.
std::vector<std::string> AssetList::imagesOf(const std::string& user) {
    std::vector<std::string> names;
    for (const Asset& a : all())
        if (a.kind == Kind::Image &&
            std::find(a.users.begin(), a.users.end(), user) != a.users.end())
            names.push_back(a.name);
    return names;
}

// The parentheses matter: without them the user's name would belong to the ", " branch alone, the
// first name would be dropped, and the text would stay empty. For "btn_click.ogg" the result is
// "Home, LevelView, JingDu, TongDu".
std::string AssetList::usersText(const Asset& asset) {
    std::string out;
    for (const std::string& user : asset.users) out += (out.empty() ? "" : ", ") + user;
    return out;
}

}  // namespace primer
