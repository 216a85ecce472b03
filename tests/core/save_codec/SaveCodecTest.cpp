/*
 * Exercises the save codec by round trips, by the exact record sequence of an encoded save, and by
 * streams whose object graph was edited before decoding. Most cases start from one record filled
 * with distinctive values, encode it, read the bytes into a graph, change that graph and write it
 * out again. The edited stream must then either load as the original plus a stated difference, or
 * be refused with an error naming the member at fault. Layouts are shared between instances of a
 * class, so the edit helpers replace them with changed copies and keep names, types and values in
 * step.
 */
#include "core/SaveCodec.h"
#include "core/SaveData.h"
#include "core/TankData.h"
#include "core/nrbf/Nrbf.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

using namespace mg::nrbf;

namespace {

// Drops the namespace, so "Mossgrove.Data.Player" gives "Player" and a name without a dot comes
// back whole. The result is a view into the argument and must not outlive it.
std::string_view Short(std::string_view full)
{
    const size_t cut = full.find_last_of('.');
    return cut == std::string_view::npos ? full : full.substr(cut + 1);
}

// Every field away from its new-account value, and no two neighbours alike, so a swapped or dropped
// member shows.
SaveData BusySave()
{
    SaveData save;
    Account& a = save.GetAccount();
    // Mixes ASCII, a two-byte letter and three-byte Hangul, so a length counted in characters
    // instead of bytes would show.
    a.m_strName = "Räuber 탱크";
    // The amounts go through setters because the account holds them as encoded text, such as
    // m_strGold, not as plain integers.
    a.SetGold(1500);
    a.SetCash(2500000);
    a.SetFreeCash(777);
    a.m_nStamina = 3;
    a.m_nMaxStamina = 9;
    a.m_nCurrentTankSlot = 7;
    a.m_nSelectTankSlot = 12;
    for (size_t i = 0; i < a.m_nMaxExp.size(); ++i)
        a.m_nMaxExp[i] = 1000 + static_cast<int32_t>(i);
    // The table of pointers lets one loop give eight separately named dates different values; the
    // loop bound of 8 has to match its length.
    DateTime* dates[] = {&a.m_tStaminaUsedTime,     &a.m_tAttendanceDate, &a.m_tRandomBoxTime, &a.m_tRandomPiecesTime,
                         &a.m_tRandomMercenaryTime, &a.m_tAddCashTime,    &a.m_tAddGoldTime,   &a.m_tRankTime};
    // Neighbouring dates lie 10000001 ticks apart, which is one second and one tick, so rounding
    // to whole seconds would show. Kinds are mixed as well: k = 0, 3 and 6 are Utc, the rest
    // Local.
    for (int k = 0; k < 8; ++k)
        *dates[k] =
            DateTime(638000000000000000 + k * 10000001LL, k % 3 == 0 ? ::DateTimeKind::Utc : ::DateTimeKind::Local);
    a.m_nAttendanceCount = 17;
    a.m_bAttendanceReward2X = true;
    a.SetLocation("KR");
    for (size_t i = 0; i < a.m_bOpenTank.size(); ++i)
        a.m_bOpenTank[i] = i % 3 == 0;
    for (int32_t i = 0; i < 30; ++i) {
        Player& p = a.m_Player[static_cast<size_t>(i)];
        p.m_nID = 1001 + i;
        p.m_nLevel = 1 + i % 5;
        p.m_nExp = 10 * i;
        p.m_nPiece = i;
        // Levels stay within 1 to 10 and shift by one from player to player: player 0 gets 1 to 8,
        // player 5 gets 6, 7, 8, 9, 10, 1, 2, 3. An array attached to the wrong player therefore
        // fails the comparison.
        for (int32_t k = 0; k < 8; ++k)
            p.m_nPartsLevel[static_cast<size_t>(k)] = 1 + (i + k) % 10;
        p.m_nHP = 100 + i;
        p.m_nAttack = 50 + i;
        // These three floats are exact in binary, so they can be compared without a tolerance.
        // Player 0 ends up with a move speed of minus zero, which equals zero in a float
        // comparison; the byte comparison in the round-trip test would show a lost sign.
        p.m_fAccuracy = 0.5f + static_cast<float>(i);
        p.m_fFireSpeed = 1.25f * static_cast<float>(i);
        p.m_fMoveSpeed = -static_cast<float>(i);
    }
    ItemInventory& inv = a.m_ItemInventory;
    for (int32_t i = 0; i < 100; ++i) {
        const auto k = static_cast<size_t>(i);
        inv.m_nID[k] = 2000 + i;
        inv.m_nPrice[k] = 10 * i;
        inv.m_nCount[k] = i % 99;
        // The maximum runs from 93 to 99 and is not tied to the count: item 97 has count 97 and
        // maximum 99 - 6 = 93. The codec has to carry such a pair unchanged.
        inv.m_nMaxCount[k] = 99 - i % 7;
        inv.m_bEquiped[k] = i % 2 == 1;
    }
    // The mercenary block is optional, and this dereference relies on a default-built account
    // already having one.
    ItemMercenary& merc = *a.m_ItemMercenary;
    for (int32_t i = 0; i < 30; ++i) {
        const auto k = static_cast<size_t>(i);
        merc.m_nID[k] = 3000 + i;
        merc.m_nCount[k] = i;
        merc.m_nFuel[k] = 100 - i;
        merc.m_bEquiped[k] = i % 4 == 0;
    }
    // The two arrays agree with each other: each index is the id minus 1001, so 1003 pairs with 2
    // and 1011 with 10. The third slot is empty in both, which leaves the three filled slots given
    // as the select count.
    a.m_nMercenarySlot = {1003, 1007, 0, 1011};
    a.m_nMercenarySlotIndex = {2, 6, 0, 10};
    a.m_nMercenarySelectCount = 3;
    a.m_strdeviceUniqueIdentifier = "device-XYZ";
    a.m_nCount = 42;
    for (size_t i = 0; i < a.m_bFreeBox.size(); ++i)
        a.m_bFreeBox[i] = i % 5 == 0;
    a.m_nPieceBoxView = 3;
    a.m_nEmployBoxView = 4;
    a.m_bMusicOption = false;
    a.m_bSoundOption = true;
    a.m_eLanguageOption = SystemLanguage::Korean;
    a.m_nGraphics = 2;
    a.m_nSensitivity = 77;
    a.m_nDay = 45;
    a.m_nNight = 3;
    for (int32_t i = 0; i < 100; ++i) {
        a.m_nDayClear[static_cast<size_t>(i)] = 2 * i;
        a.m_nNightClear[static_cast<size_t>(i)] = 3 * i + 1;
    }
    a.m_bADItemDrop2X = false;
    a.SetHighScore(98765);
    a.m_bAutoControl = true;
    a.m_nScore = 1234;
    a.m_nWave = 12;
    a.m_nKills = 56;
    a.m_nTime = 789;
    return save;
}

// Uses EXPECT because gtest's ASSERT macros work only in functions returning void. After a failure
// the caller still gets whatever bytes were produced.
std::vector<uint8_t> Encode(const SaveData& save)
{
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeSaveData(save, bytes));
    return bytes;
}

// ---- Rewriting an encoded save the way another build might have written it ----

using GraphEdit = std::function<void(Graph&)>;

// Parses the bytes into a document, turns that into an editable graph, applies the edit and
// serialises the result. An empty edit is allowed and leaves the graph alone, so that only the
// write options can change the stream.
std::vector<uint8_t> Rewrite(const std::vector<uint8_t>& bytes, const GraphEdit& edit, const WriteOptions& options = {})
{
    Document doc;
    std::string error;
    EXPECT_TRUE(Read(bytes, doc, error)) << error;
    Graph g;
    ToGraph(doc, g);
    if (edit)
        edit(g);
    std::vector<uint8_t> out;
    EXPECT_TRUE(Write(g, out, error, options)) << error;
    return out;
}

// Changes the layout of every instance of a class (one new layout shared by all of them) and, when
// given, each instance's values.
void EditClass(Graph& g, std::string_view cls, const std::function<void(ClassDef&)>& def,
               const std::function<void(ClassNode&, const ClassDef& before)>& node = {})
{
    // Maps an old layout to its changed copy. Thirty players sharing one layout thus share one
    // again afterwards, and the layout edit runs once for them, not thirty times.
    std::map<const ClassDef*, ClassDefPtr> edited;
    for (ClassNode& n : g.Classes()) {
        if (Short(n.def->name) != cls)
            continue;
        ClassDefPtr& copy = edited[n.def.get()];
        if (!copy) {
            auto d = std::make_shared<ClassDef>(*n.def);
            def(*d);
            copy = d;
        }
        // The value edit runs before the layout pointer is replaced, because it looks up positions
        // in the old layout. After the swap a removed member could no longer be found there.
        if (node)
            node(n, *n.def);
        n.def = copy;
    }
}

// An unknown member is recorded as a test failure and index 0 is returned, so the caller carries
// on with a usable position as long as the layout has at least one member.
size_t IndexOf(const ClassDef& def, std::string_view member)
{
    for (size_t i = 0; i < def.memberNames.size(); ++i)
        if (def.memberNames[i] == member)
            return i;
    ADD_FAILURE() << "no member " << member << " in " << def.name;
    return 0;
}

// Names, types and values are parallel lists, so the same position is erased from all three. The
// value's position comes from the old layout, since the new one has already lost the name.
void RemoveMember(Graph& g, std::string_view cls, std::string_view member)
{
    EditClass(
        g, cls,
        [&](ClassDef& d) {
            const size_t i = IndexOf(d, member);
            d.memberNames.erase(d.memberNames.begin() + static_cast<std::ptrdiff_t>(i));
            d.memberTypes.erase(d.memberTypes.begin() + static_cast<std::ptrdiff_t>(i));
        },
        [&](ClassNode& n, const ClassDef& before) {
            n.values.erase(n.values.begin() + static_cast<std::ptrdiff_t>(IndexOf(before, member)));
        });
}

// Finds an instance by its short class name. The count of instances to skip goes down on matches
// only, thanks to the short-circuit, so "Player" with skip 3 gives the fourth player in graph
// order whatever lies between. With no match the test fails and the graph's first class node
// stands in.
ClassNode& First(Graph& g, std::string_view cls, size_t skip = 0)
{
    for (ClassNode& n : g.Classes())
        if (Short(n.def->name) == cls && skip-- == 0)
            return n;
    ADD_FAILURE() << "no " << cls;
    return g.Classes().front();
}

// Gives a reference to the value itself, so a case can overwrite it in place or follow its array
// pointer. Values stand in the same order as the member names of the layout.
Slot& Member(Graph& g, std::string_view cls, std::string_view member, size_t skip = 0)
{
    ClassNode& n = First(g, cls, skip);
    return n.values[IndexOf(*n.def, member)];
}

// A slot points at its array as const. Looking the same address up in the graph's own list gives a
// writable reference, and two arrays with equal contents cannot be confused.
ArrayNode& Mutable(Graph& g, const ArrayNode* node)
{
    for (ArrayNode& a : g.Arrays())
        if (&a == node)
            return a;
    ADD_FAILURE() << "array not in graph";
    return g.Arrays().front();
}

// Changes the declared type and the stored value together, so the stream stays consistent and can
// be written. What is left for the decoder to object to is the type itself.
void SetMemberType(Graph& g, std::string_view cls, std::string_view member, MemberType type, Slot value)
{
    EditClass(
        g, cls, [&](ClassDef& d) { d.memberTypes[IndexOf(d, member)] = type; },
        [&](ClassNode& n, const ClassDef& before) { n.values[IndexOf(before, member)] = value; });
}

// Primitive values and object slots live in separate lists, so the element type decides which one
// is resized, and the stated length must agree with it. Growing a primitive array repeats its
// first value, which keeps the element type but needs a non-empty array; going from 30 to 31 fuel
// values adds a copy of the first.
void ResizeArray(Graph& g, const Slot& slot, size_t length)
{
    ArrayNode& a = Mutable(g, slot.array);
    a.lengths = {static_cast<int32_t>(length)};
    if (a.elementType.binary == BinaryType::Primitive)
        a.primitives.resize(length, a.primitives.front());
    else
        a.elements.resize(length);
}

// A class name occurs in three places: its own layout, the declared types of members, and the
// element types of arrays. They have to change together, or a member would still be declared with
// a name that no object carries.
void RenameAll(Graph& g, const std::function<void(std::string& name, std::string& library)>& rename)
{
    // Types of other kinds are left as they are. An array member counts as a class type here, for
    // example "Player[]", so its name passes through the same rename.
    auto fixType = [&](MemberType& t) {
        if (t.binary == BinaryType::Class)
            rename(t.className, t.library);
    };
    std::map<const ClassDef*, ClassDefPtr> edited;
    for (ClassNode& n : g.Classes()) {
        ClassDefPtr& copy = edited[n.def.get()];
        if (!copy) {
            auto d = std::make_shared<ClassDef>(*n.def);
            rename(d->name, d->library);
            for (MemberType& t : d->memberTypes)
                fixType(t);
            copy = d;
        }
        n.def = copy;
    }
    for (ArrayNode& a : g.Arrays())
        fixType(a.elementType);
}

std::string Base64Of(std::string_view text) { return Account::Base64Encoding(text); }

}  // namespace

// A brand-new account as the game creates it: catalogue stats in every slot.
static SaveData NewGameSave()
{
    // The catalogue is read from the source tree, so the stats in this save are those of the
    // shipped data and not values made up for the test.
    std::ifstream in(std::string(MG_SOURCE_DIR) + "/resources/tank_data.xml");
    std::stringstream text;
    text << in.rdbuf();
    TankData tanks;
    std::string error;
    EXPECT_TRUE(tanks.Load(text.str(), "tank_data", error)) << error;
    SaveData save;
    save.SetAccount(Account::CreateNew(tanks, SystemLanguage::Korean));
    return save;
}

// Covers three starting points: a default record, whose device identifier is null, a new account
// built from the catalogue, and the fully filled one.
TEST(SaveCodec, RoundTripKeepsEveryField)
{
    for (const SaveData& save : {SaveData(), NewGameSave(), BusySave()}) {
        const std::vector<uint8_t> bytes = Encode(save);
        SaveData loaded;
        // Dirties the target first. If decoding returned true without writing the count, -1 would
        // remain where the busy save has 42, and the comparison would fail.
        loaded.GetAccount().m_nCount = -1;
        std::string error;
        ASSERT_TRUE(DecodeSaveData(bytes, loaded, error)) << error;
        EXPECT_TRUE(loaded == save);
        // Encoding is deterministic: the loaded record writes the same bytes.
        EXPECT_EQ(Encode(loaded), bytes);
    }
}

TEST(SaveCodec, NewAccountRecordSequence)
{
    // What an independent reader must see, record by record, checked by hand against the layout rules:
    // the root and its library, the account with its strings inline and everything else queued, then the
    // queue in first-reference order.
    struct Expect {
        RecordType type;
        // For a MemberReference this is the id it points at, so the number appears again when the
        // object itself is written. ObjectNull and MessageEnd carry no id and are expected as 0.
        int32_t id;
        std::string cls;
    };
    using R = RecordType;
    // Ids are handed out at first mention: 1 for the root, 2 for the library, 3 for the account,
    // then upwards through its members. The language enum is a value stored inline, and its id
    // takes the next number with a minus sign, -17, after which counting goes on at 18.
    std::vector<Expect> want = {
        {R::SerializedStreamHeader, 1, ""},
        {R::BinaryLibrary, 2, ""},
        {R::ClassWithMembersAndTypes, 1, "SaveData"},
        {R::MemberReference, 3, ""},
        {R::ClassWithMembersAndTypes, 3, "Account"},
        {R::BinaryObjectString, 4, ""},  // m_strName
        {R::BinaryObjectString, 5, ""},  // m_strGold
        {R::BinaryObjectString, 6, ""},  // m_strCash
        {R::BinaryObjectString, 7, ""},  // m_strFreeCash
        {R::MemberReference, 8, ""},     // m_nMaxExp
        {R::BinaryObjectString, 9, ""},  // m_strLoc
        {R::MemberReference, 10, ""},    // m_bOpenTank
        {R::MemberReference, 11, ""},    // m_Player
        {R::MemberReference, 12, ""},    // m_ItemInventory
        {R::MemberReference, 13, ""},    // m_ItemMercenary
        {R::MemberReference, 14, ""},    // m_nMercenarySlot
        {R::MemberReference, 15, ""},    // m_nMercenarySlotIndex
        {R::ObjectNull, 0, ""},          // m_strdeviceUniqueIdentifier
        {R::MemberReference, 16, ""},    // m_bFreeBox
        {R::ClassWithMembersAndTypes, -17, "SystemLanguage"},
        {R::MemberReference, 18, ""},     // m_nDayClear
        {R::MemberReference, 19, ""},     // m_nNightClear
        {R::BinaryObjectString, 20, ""},  // m_strHighScore
        {R::ArraySinglePrimitive, 8, ""},
        {R::ArraySinglePrimitive, 10, ""},
        {R::BinaryArray, 11, ""},
    };
    // The account used ids up to 20, so the thirty tank slots inside array 11 refer to 21 to 50.
    // The players themselves come later in the queue.
    for (int32_t id = 21; id <= 50; ++id)
        want.push_back({R::MemberReference, id, ""});
    // The inventory was queued right after the player array. Its five arrays get the next free
    // ids, 51 to 55, and the four of the mercenaries follow with 56 to 59.
    want.push_back({R::ClassWithMembersAndTypes, 12, "ItemInventory"});
    for (int32_t id = 51; id <= 55; ++id)
        want.push_back({R::MemberReference, id, ""});
    want.push_back({R::ClassWithMembersAndTypes, 13, "ItemMercenary"});
    for (int32_t id = 56; id <= 59; ++id)
        want.push_back({R::MemberReference, id, ""});
    // These arrays were mentioned by the account before the players were, so they are written
    // ahead of them. The gap at 17 is the inline language value.
    for (int32_t id : {14, 15, 16, 18, 19})
        want.push_back({R::ArraySinglePrimitive, id, ""});
    for (int32_t id = 21; id <= 50; ++id) {
        // The first player carries the full layout; the other 29 refer back to it and hold values
        // alone.
        want.push_back({id == 21 ? R::ClassWithMembersAndTypes : R::ClassWithId, id, "Player"});
        want.push_back({R::MemberReference, id + 39, ""});  // m_nPartsLevel: 60..89
    }
    // The arrays owned by the inventory, the mercenaries and the players come last, because they
    // were queued while their owners were being written: 51 to 55, 56 to 59 and 60 to 89.
    for (int32_t id = 51; id <= 89; ++id)
        want.push_back({R::ArraySinglePrimitive, id, ""});
    want.push_back({R::MessageEnd, 0, ""});

    Document doc;
    std::string error;
    // The records option makes the reader keep the flat list of records, which the comparison
    // below walks.
    ASSERT_TRUE(Read(Encode(SaveData()), doc, error, {.records = true})) << error;
    const auto& records = doc.Records();
    // Stops here on a different count, since the loop indexes both lists with one bound.
    ASSERT_EQ(records.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(records[i].type, want[i].type);
        EXPECT_EQ(records[i].id, want[i].id);
        // A record may have no object, or one that is not a class, such as a string or an array.
        // Both read as an empty name here, matching the entries above.
        EXPECT_EQ(records[i].object && records[i].object->IsClass() ? records[i].object->ClassName() : "", want[i].cls);
        if (records[i].type == R::ClassWithId) {
            // For a ClassWithId record the extra value is the id of the object whose layout is
            // reused, here the first player.
            EXPECT_EQ(records[i].extra, 21);
        }
    }
    EXPECT_EQ(*doc.Library(2), SaveCodec::LIBRARY);
    // Member order and kinds of the account as declared in the file.
    const ClassInfo& account = *doc.Find(3)->Info();
    // The count is asserted first so that the indexes below, up to 47, stay in range.
    ASSERT_EQ(account.memberNames.size(), 48u);
    EXPECT_EQ(account.memberNames[8], "m_nMaxExp");
    EXPECT_EQ(account.memberTypes[8].Describe(), "PrimitiveArray Int32");
    EXPECT_EQ(account.memberTypes[9].Describe(), "Primitive DateTime");
    EXPECT_EQ(account.memberTypes[21].Describe(), std::string("Class Player[] (") + SaveCodec::LIBRARY + ")");
    EXPECT_EQ(account.memberNames[34], "m_eLanguageOption");
    EXPECT_EQ(account.memberNames[47], "m_nTime");
    // Object 21 is the one player that was written with its layout.
    const ClassInfo& player = *doc.Find(21)->Info();
    EXPECT_EQ(std::vector<std::string>(player.memberNames.begin(), player.memberNames.end()),
              (std::vector<std::string>{"m_nID", "m_nLevel", "m_nExp", "m_nPiece", "m_nPartsLevel", "m_nHP",
                                        "m_nAttack", "m_fAccuracy", "m_fFireSpeed", "m_fMoveSpeed"}));
}

// Each case rewrites the same busy save and must still load. Members are matched by name, so their
// order, library and namespace do not matter and unknown ones are ignored. Values with no direct
// counterpart have a fixed result: a selected slot of 30 or -1 lies outside 0 to 29 and becomes 0,
// and date kind 3 loads as Local.
TEST(SaveCodec, LayoutsOfOtherBuildsLoad)
{
    const SaveData busy = BusySave();
    const std::vector<uint8_t> bytes = Encode(busy);
    struct Case {
        const char* name;
        GraphEdit edit;
        WriteOptions options;
        // Left empty when the loaded account must equal the saved one.
        std::function<void(Account&)> expect;  // how the loaded account differs from the saved one
    };
    const Case cases[] = {
        {"other library",
         [](Graph& g) {
             // A class type without a library is left alone; the library name is replaced only
             // where there is one.
             RenameAll(g, [](std::string&, std::string& lib) {
                 if (!lib.empty())
                     lib = "Mossgrove.Game, Version=2.3.0.0, Culture=neutral, PublicKeyToken=null";
             });
         },
         {},
         {}},
        {"namespace prefix",
         [](Graph& g) {
             RenameAll(g, [](std::string& name, std::string& lib) {
                 if (!lib.empty())
                     name = "Mossgrove.Data." + name;
             });
         },
         {},
         {}},
        {"members in reverse order",
         [](Graph& g) {
             // Four classes are reversed, each with its names, types and values together.
             // Reversing the names alone would pair them with the wrong values.
             for (const char* cls : {"Account", "Player", "ItemInventory", "ItemMercenary"})
                 EditClass(
                     g, cls,
                     [](ClassDef& d) {
                         std::reverse(d.memberNames.begin(), d.memberNames.end());
                         std::reverse(d.memberTypes.begin(), d.memberTypes.end());
                     },
                     [](ClassNode& n, const ClassDef&) { std::reverse(n.values.begin(), n.values.end()); });
         },
         {},
         {}},
        {"extra members",
         [](Graph& g) {
             // The string is created in the graph itself, so the slot added below can point to it.
             const std::string* note = g.NewString("later build");
             EditClass(
                 g, "Account",
                 [](ClassDef& d) {
                     d.Add("m_nFuture", MemberType::OfPrimitive(PrimitiveType::Int32))
                         .Add("m_strNote", MemberType::OfString());
                 },
                 [&](ClassNode& n, const ClassDef&) {
                     // The two values must be appended in the order in which the members were
                     // added to the layout.
                     n.values.push_back(Slot::Of(Primitive::Int32(5)));
                     n.values.push_back(Slot::Of(note));
                 });
             EditClass(
                 g, "Player", [](ClassDef& d) { d.Add("m_fArmor", MemberType::OfPrimitive(PrimitiveType::Single)); },
                 [](ClassNode& n, const ClassDef&) { n.values.push_back(Slot::Of(Primitive::Single(2))); });
         },
         {},
         {}},
        {"written before mercenaries",
         [](Graph& g) {
             // Removes the four members that belong together, as in a save that has no mercenaries
             // at all. The account then loads with an absent block, zeroed slots and a select
             // count of 0.
             for (const char* m :
                  {"m_ItemMercenary", "m_nMercenarySlot", "m_nMercenarySlotIndex", "m_nMercenarySelectCount"})
                 RemoveMember(g, "Account", m);
         },
         {},
         [](Account& a) {
             a.m_ItemMercenary.reset();
             a.m_nMercenarySlot = {};
             a.m_nMercenarySlotIndex = {};
             a.m_nMercenarySelectCount = 0;
         }},
        {"null mercenaries and slot arrays",
         [](Graph& g) {
             for (const char* m : {"m_ItemMercenary", "m_nMercenarySlot", "m_nMercenarySlotIndex"})
                 Member(g, "Account", m) = Slot::Null();
         },
         {},
         [](Account& a) {
             // Null slot arrays are accepted as zeros here because the mercenary block is null
             // too. With the block present, a null slot array is refused, as the next test shows.
             a.m_ItemMercenary.reset();
             a.m_nMercenarySlot = {};
             a.m_nMercenarySlotIndex = {};
         }},
        {"null mercenaries, slots kept",
         [](Graph& g) { Member(g, "Account", "m_ItemMercenary") = Slot::Null(); },
         {},
         [](Account& a) { a.m_ItemMercenary.reset(); }},
        {"other id and null conventions", {}, {false, false, false}, {}},
        {"a shared string",
         [](Graph& g) { Member(g, "Account", "m_strCash") = Member(g, "Account", "m_strGold"); },
         {},
         [](Account& a) { a.m_strCash = a.m_strGold; }},
        {"null texts",
         [](Graph& g) {
             Member(g, "Account", "m_strName") = Slot::Null();
             Member(g, "Account", "m_strLoc") = Slot::Null();
             Member(g, "Account", "m_strGold") = Slot::Null();
         },
         {},
         [](Account& a) {
             // A null text stays absent after loading. That holds for the gold amount too, which
             // is not turned into an encoded zero.
             a.m_strName.reset();
             a.m_strLoc.reset();
             a.m_strGold.reset();
         }},
        {"selected slot past the last",
         [](Graph& g) { Member(g, "Account", "m_nSelectTankSlot") = Slot::Of(Primitive::Int32(30)); },
         {},
         [](Account& a) { a.m_nSelectTankSlot = 0; }},
        {"negative selected slot",
         [](Graph& g) { Member(g, "Account", "m_nSelectTankSlot") = Slot::Of(Primitive::Int32(-1)); },
         {},
         [](Account& a) { a.m_nSelectTankSlot = 0; }},
        {"ambiguous local time",
         [](Graph& g) { Member(g, "Account", "m_tRankTime") = Slot::Of(Primitive::DateTime(5, 3)); },
         {},
         [](Account& a) { a.m_tRankTime = DateTime(5, ::DateTimeKind::Local); }},
        {"a member missing",
         [](Graph& g) { RemoveMember(g, "Account", "m_nKills"); },
         {},
         [](Account& a) { a.m_nKills = Account().m_nKills; }},
        {"players as an object array",
         [](Graph& g) { Mutable(g, Member(g, "Account", "m_Player").array).elementType = MemberType::OfObject(); },
         {},
         {}},
        {"language value outside the table",
         [](Graph& g) { Member(g, "SystemLanguage", "value__") = Slot::Of(Primitive::Int32(42)); },
         {},
         [](Account& a) { a.m_eLanguageOption = static_cast<SystemLanguage>(42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> foreign = Rewrite(bytes, c.edit, c.options);
        // Guards against an edit that did nothing, which would load without testing anything.
        EXPECT_NE(foreign, bytes) << "the layout did not change";
        foreign.push_back(0x42);  // junk after MessageEnd is ignored
        // The expected record starts as a full copy of the saved one, so a change that spills into
        // other members is caught as well.
        SaveData expected = busy;
        if (c.expect)
            c.expect(expected.GetAccount());
        SaveData loaded;
        std::string error;
        ASSERT_TRUE(DecodeSaveData(foreign, loaded, error)) << error;
        EXPECT_TRUE(loaded == expected);
    }
}

// Each case breaks one thing in an otherwise readable stream. The reason must give the path to the
// member, down to the array index where there is one, as in Account.m_Player[3].m_nPartsLevel.
TEST(SaveCodec, BadSavesAreRefusedNamingTheMember)
{
    const std::vector<uint8_t> bytes = Encode(BusySave());
    auto i32 = [](int32_t v) { return Slot::Of(Primitive::Int32(v)); };
    struct Case {
        const char* name;
        GraphEdit edit;
        // Part of the error text; the message may hold more around it.
        const char* reason;
    };
    const Case cases[] = {
        {"other root", [](Graph& g) { EditClass(g, "SaveData", [](ClassDef& d) { d.name = "SaveGame"; }); },
         "holds SaveGame, not a SaveData"},
        {"root named with control bytes",
         [](Graph& g) { EditClass(g, "SaveData", [](ClassDef& d) { d.name = "Save\nGame\x01\xff"; }); },
         "holds Save\\nGame\\x01\\xff, not a SaveData"},
        {"null account", [](Graph& g) { Member(g, "SaveData", "m_Account") = Slot::Null(); },
         "SaveData.m_Account is null"},
        {"no account", [](Graph& g) { RemoveMember(g, "SaveData", "m_Account"); }, "SaveData.m_Account is missing"},
        {"int declared as float",
         [](Graph& g) {
             // The number 3 is what the busy save holds, so the refusal comes from the declared
             // type and not from the value.
             SetMemberType(g, "Account", "m_nStamina", MemberType::OfPrimitive(PrimitiveType::Single),
                           Slot::Of(Primitive::Single(3)));
         },
         "Account.m_nStamina is declared Primitive Single, not Primitive Int32"},
        {"amount declared as int",
         [&](Graph& g) {
             SetMemberType(g, "Account", "m_strGold", MemberType::OfPrimitive(PrimitiveType::Int32), i32(1500));
         },
         "Account.m_strGold is declared Primitive Int32, not String"},
        {"inventory declared as another class",
         [](Graph& g) {
             EditClass(g, "Account", [](ClassDef& d) {
                 // Changes the declaration alone. The object behind it is still the real
                 // inventory, so the case passes only if declared class names are checked.
                 d.memberTypes[IndexOf(d, "m_ItemInventory")] = MemberType::OfClass("Bag", d.library);
             });
         },
         "Account.m_ItemInventory is declared Class Bag"},
        {"short experience table", [](Graph& g) { ResizeArray(g, Member(g, "Account", "m_nMaxExp"), 29); },
         "Account.m_nMaxExp has 29 elements, not 30"},
        {"short parts levels", [](Graph& g) { ResizeArray(g, Member(g, "Player", "m_nPartsLevel", 3), 7); },
         "Account.m_Player[3].m_nPartsLevel has 7 elements, not 8"},
        {"29 tank slots", [](Graph& g) { ResizeArray(g, Member(g, "Account", "m_Player"), 29); },
         "Account.m_Player has 29 elements, not 30"},
        {"short item counts", [](Graph& g) { ResizeArray(g, Member(g, "ItemInventory", "m_nCount"), 99); },
         "Account.m_ItemInventory.m_nCount has 99 elements, not 100"},
        {"short fuel table", [](Graph& g) { ResizeArray(g, Member(g, "ItemMercenary", "m_nFuel"), 31); },
         "Account.m_ItemMercenary.m_nFuel has 31 elements, not 30"},
        {"ints where flags belong",
         [](Graph& g) {
             // The element type and the values are replaced together, so the array is consistent
             // in itself and the mismatch with the flags the account expects is all that remains.
             ArrayNode& a = Mutable(g, Member(g, "Account", "m_bOpenTank").array);
             a.elementType = MemberType::OfPrimitive(PrimitiveType::Int32);
             a.primitives.assign(30, Primitive::Int32(1));
         },
         "Account.m_bOpenTank is not an array of Boolean"},
        {"null inventory", [](Graph& g) { Member(g, "Account", "m_ItemInventory") = Slot::Null(); },
         "Account.m_ItemInventory is null"},
        {"null array", [](Graph& g) { Member(g, "Account", "m_nDayClear") = Slot::Null(); },
         "Account.m_nDayClear is null"},
        {"null tank slot",
         [](Graph& g) { Mutable(g, Member(g, "Account", "m_Player").array).elements[3] = Slot::Null(); },
         "Account.m_Player[3] is null"},
        {"something else in a tank slot",
         [](Graph& g) {
             // Puts a second reference to the inventory object into the first tank slot, which
             // tests the class of an array element and not just its presence.
             Mutable(g, Member(g, "Account", "m_Player").array).elements[0] = Member(g, "Account", "m_ItemInventory");
         },
         "Account.m_Player[0] is not a Player"},
        {"null slot array beside mercenaries",
         [](Graph& g) { Member(g, "Account", "m_nMercenarySlot") = Slot::Null(); }, "Account.m_nMercenarySlot is null"},
        {"array where a text belongs",
         [](Graph& g) { Member(g, "Account", "m_strName") = Member(g, "Account", "m_nDayClear"); },
         "Account.m_strName is not a text"},
        {"date past the last day",
         [](Graph& g) {
             // One tick beyond the largest date, which is the 3155378976000000000 quoted in the
             // reason.
             Member(g, "Account", "m_tRankTime") = Slot::Of(Primitive::DateTime(DateTime::MAX_TICKS + 1, 2));
         },
         "Account.m_tRankTime holds 3155378976000000000 ticks"},
        {"language as a float",
         [](Graph& g) {
             // The edit is made on the enum's own layout, yet the error has to name the account
             // member that holds it.
             SetMemberType(g, "SystemLanguage", "value__", MemberType::OfPrimitive(PrimitiveType::Single),
                           Slot::Of(Primitive::Single(23)));
         },
         "Account.m_eLanguageOption has no Int32 value__"},
        {"member twice",
         [&](Graph& g) {
             // The account now has stamina 3 and, under the same name, stamina 4. The load is
             // refused instead of one of them being picked.
             EditClass(
                 g, "Account", [](ClassDef& d) { d.Add("m_nStamina", MemberType::OfPrimitive(PrimitiveType::Int32)); },
                 [&](ClassNode& n, const ClassDef&) { n.values.push_back(i32(4)); });
         },
         "Account.m_nStamina appears twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bad = Rewrite(bytes, c.edit);
        SaveData out;
        // A marker that differs from the 42 in the stream, so a decoder that fills the record
        // before it finds the fault is noticed.
        out.GetAccount().m_nCount = 12345;
        std::string error;
        EXPECT_FALSE(DecodeSaveData(bad, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // Matters for the root whose name contains a line break: it has to appear escaped, as \n,
        // for the message to stay on one line.
        EXPECT_EQ(error.find_first_of("\n\r"), std::string::npos) << "one line";
        EXPECT_EQ(out.GetAccount().m_nCount, 12345) << "a refused load must not touch the record";
    }
    // A cut stream says it could not be read at all.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + 300);
    SaveData out;
    std::string error;
    EXPECT_FALSE(DecodeSaveData(cut, out, error));
    EXPECT_NE(error.find("not a readable save stream"), std::string::npos) << error;
}

// A damaged amount becomes 0 and the load still succeeds with the other fields intact. The names
// of reset amounts come back through the optional last argument of the decoder.
TEST(SaveCodec, AnAmountThatDoesNotDecodeCostsThatAmountNotTheAccount)
{
    const SaveData busy = BusySave();
    const std::vector<uint8_t> bytes = Encode(busy);
    struct Case {
        const char* name;
        const char* member;
        std::string stored;
        bool bReset;  // reported as reset (a negative amount is only held at 0)
    };
    // The first three are valid Base64 whose text is no usable amount: letters, a number beyond
    // 64-bit signed range, and 2147483648, one above the largest int32. The fourth fails at the
    // Base64 step. The text "-5" is a readable number, so it is held at 0 without being reported.
    const Case cases[] = {
        {"letters", "m_strGold", Base64Of("abc"), true},
        {"20 digits", "m_strCash", Base64Of("12345678901234567890"), true},
        {"one past int32", "m_strFreeCash", Base64Of("2147483648"), true},
        {"not Base64", "m_strHighScore", "!!", true},
        {"negative", "m_strGold", Base64Of("-5"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The replacement is still a string, so the member passes the type check and the fault
        // shows up when the amount is decoded.
        const std::vector<uint8_t> odd =
            Rewrite(bytes, [&](Graph& g) { Member(g, "Account", c.member) = Slot::Of(g.NewString(c.stored)); });
        SaveData loaded;
        std::string error;
        std::vector<std::string> resets;
        ASSERT_TRUE(DecodeSaveData(odd, loaded, error, &resets)) << error;
        EXPECT_EQ(resets,
                  c.bReset ? std::vector<std::string>{std::string("Account.") + c.member} : std::vector<std::string>{});
        SaveData expected = busy;
        Account& e = expected.GetAccount();
        // Two parallel tables turn the member name of the case into the matching field; their
        // order must stay the same. That field is expected to hold the encoded text of zero, not
        // to be absent.
        std::optional<std::string>* fields[] = {&e.m_strGold, &e.m_strCash, &e.m_strFreeCash, &e.m_strHighScore};
        const char* names[] = {"m_strGold", "m_strCash", "m_strFreeCash", "m_strHighScore"};
        for (size_t k = 0; k < 4; ++k)
            if (std::string_view(names[k]) == c.member)
                *fields[k] = Account::EncodeAmount(0);
        EXPECT_TRUE(loaded == expected) << "the rest of the account loads as it was";
    }
}
