/*
 * Builds object graphs in memory, writes them as .NET binary serialization streams and checks the
 * bytes or the order of records that come out. Graphs come from BuildExample, from case tables, or
 * from sample files read into a Document and turned back into a Graph. MustWrite turns a graph
 * into bytes, and Layout reads those bytes back as pairs of record type and id. The expected ids
 * rest on one running counter that starts with the root at 1. The last test goes the other way:
 * its graphs must be refused, with the output left as it was.
 */
#include "core/nrbf/Nrbf.h"
#include "tests/core/nrbf/TestBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace mg::nrbf;
using nrbftest::FromHex;
using nrbftest::LoadSample;

namespace {

// This name is 64 characters long, and the worked stream holds it behind the length byte 0x40. A
// longer or shorter name would shift the bytes after it, and with them the fixed offsets 0x89,
// 0x1a2 and 0x1bc used in the tests below.
const std::string kLib = "Mossgrove, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// A hand-checked 512-byte stream: SaveData -> Account with a null and a non-null string, primitive
// arrays, a Player[2] and an inline enum.
const char* kWorkedExample =
    "0001000000ffffffff01000000000000000c02000000404d6f737367726f7665"
    "2c2056657273696f6e3d312e302e302e302c2043756c747572653d6e65757472"
    "616c2c205075626c69634b6579546f6b656e3d6e756c6c050100000008536176"
    "654461746101000000096d5f4163636f756e7404074163636f756e7402000000"
    "0200000009030000000503000000074163636f756e7408000000096d5f737472"
    "4e616d65096d5f737472476f6c640a6d5f6e5374616d696e61096d5f6e4d6178"
    "4578700b6d5f7452616e6b54696d650b6d5f624f70656e54616e6b086d5f506c"
    "61796572116d5f654c616e67756167654f7074696f6e01010007000704040808"
    "0d0108506c617965725b5d020000000e53797374656d4c616e67756167650200"
    "0000020000000a0604000000084d5455774d413d3d0500000009050000000000"
    "0000000000000906000000090700000005f8ffffff0e53797374656d4c616e67"
    "75616765010000000776616c75655f5f000802000000170000000f0500000002"
    "00000008f4010000dc0500000f06000000020000000101000707000000000100"
    "0000020000000406506c61796572020000000909000000090a00000005090000"
    "0006506c6179657202000000056d5f6e49440b6d5f6641636375726163790000"
    "080b02000000010000000000003f010a00000009000000020000000000403f0b";

struct Example {
    Graph graph;
    ArrayNode* players = nullptr;
    ClassNode* account = nullptr;
};

// playerSlots: length of the Player[] (2 players in it); 0 for a null m_Player.
std::unique_ptr<Example> BuildExample(int32_t playerSlots = 2, const std::string& languageLib = kLib)
{
    auto ex = std::make_unique<Example>();
    Graph& g = ex->graph;
    auto player = ClassDef::Make("Player", kLib);
    player->Add("m_nID", MemberType::OfPrimitive(PrimitiveType::Int32))
        .Add("m_fAccuracy", MemberType::OfPrimitive(PrimitiveType::Single));
    auto language = ClassDef::Make("SystemLanguage", languageLib);
    language->Add("value__", MemberType::OfPrimitive(PrimitiveType::Int32));
    // The order of the Add calls is the order of the members in the stream and also the index into
    // values: m_nMaxExp is added fourth, so its array goes into values[3]. A member put in the
    // middle would move the indexes set below it.
    auto account = ClassDef::Make("Account", kLib);
    account->Add("m_strName", MemberType::OfString())
        .Add("m_strGold", MemberType::OfString())
        .Add("m_nStamina", MemberType::OfPrimitive(PrimitiveType::Int32))
        .Add("m_nMaxExp", MemberType::OfPrimitiveArray(PrimitiveType::Int32))
        .Add("m_tRankTime", MemberType::OfPrimitive(PrimitiveType::DateTime))
        .Add("m_bOpenTank", MemberType::OfPrimitiveArray(PrimitiveType::Boolean))
        .Add("m_Player", MemberType::OfClass("Player[]", kLib))
        .Add("m_eLanguageOption", MemberType::OfClass("SystemLanguage", languageLib));
    auto save = ClassDef::Make("SaveData", kLib);
    save->Add("m_Account", MemberType::OfClass("Account", kLib));

    ClassNode* a = ex->account = g.NewClass(account);
    // values[0], m_strName, is left as NewClass made it, which is a null slot. The worked stream
    // shows it as the byte 0x0a just before the record of this string.
    a->values[1] = Slot::Of(g.NewString("MTUwMA=="));
    a->values[2] = Slot::Of(Primitive::Int32(5));
    ArrayNode* exp = g.NewSingleArray(MemberType::OfPrimitive(PrimitiveType::Int32), 2);
    exp->primitives = {Primitive::Int32(500), Primitive::Int32(1500)};
    a->values[3] = Slot::Of(exp);
    a->values[4] = Slot::Of(Primitive::DateTime(0, DateKind::kUnspecified));
    ArrayNode* open = g.NewSingleArray(MemberType::OfPrimitive(PrimitiveType::Boolean), 2);
    open->primitives = {Primitive::Boolean(true), Primitive::Boolean(false)};
    a->values[5] = Slot::Of(open);
    if (playerSlots > 0) {
        ArrayNode* players = ex->players = g.NewSingleArray(MemberType::OfClass("Player", kLib), playerSlots);
        const std::pair<int32_t, float> stats[] = {{1, 0.5f}, {2, 0.75f}};
        // Fills slots 0 and 1 without looking at the length, so playerSlots has to be 0 or at
        // least 2. Slots past the second stay null; with a length of 30 that leaves 28 for the
        // writer to encode.
        for (size_t i = 0; i < 2; ++i) {
            ClassNode* p = g.NewClass(player);
            p->values = {Slot::Of(Primitive::Int32(stats[i].first)), Slot::Of(Primitive::Single(stats[i].second))};
            players->elements[i] = Slot::Of(p);
        }
        a->values[6] = Slot::Of(players);
    }
    ClassNode* lang = g.NewClass(language);
    lang->values[0] = Slot::Of(Primitive::Int32(23));
    // An inline slot puts the enum's record inside the Account record, at the member's own place.
    // Slot::Of on a class node, as for the root's m_Account, leaves a reference there and the
    // record follows later. In the worked stream the enum comes right after the references to 5, 6
    // and 7, with the id -8.
    a->values[7] = Slot::Inline(lang);
    // The root is created last and still gets id 1, while the account, created first, gets 3. Ids
    // follow the order in which the writer meets the nodes, not the order of the New calls here.
    ClassNode* root = g.NewClass(save);
    root->values[0] = Slot::Of(a);
    g.SetRoot(Slot::Of(root));
    return ex;
}

std::vector<uint8_t> MustWrite(const Graph& g, const WriteOptions& options = {})
{
    std::vector<uint8_t> out;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only return from a void
    // function. After a failed write the caller goes on with whatever out holds, so its own checks
    // will fail as well.
    EXPECT_TRUE(Write(g, out, error, options)) << error;
    return out;
}

// (record type, id) of every record, as a reader sees the stream.
std::vector<std::pair<RecordType, int32_t>> Layout(const std::vector<uint8_t>& bytes)
{
    Document doc;
    std::string error;
    // The loop below needs the list of records, which is asked for with this option. A
    // MemberReference is listed with the id it points to, and records without an id, such as
    // ObjectNull and MessageEnd, with 0.
    EXPECT_TRUE(Read(bytes, doc, error, {.records = true})) << error;
    std::vector<std::pair<RecordType, int32_t>> out;
    for (const RecordEntry& r : doc.Records())
        out.emplace_back(r.type, r.id);
    return out;
}

using R = RecordType;

}  // namespace

TEST(NrbfWriter, WorkedExampleIsByteExact)
{
    const auto ex = BuildExample();
    const std::vector<uint8_t> bytes = MustWrite(ex->graph);
    const std::vector<uint8_t> expected = FromHex(kWorkedExample);
    // Checks the hex literal itself first, so that a digit pair lost in an edit shows up here and
    // not as a fault of the writer.
    ASSERT_EQ(expected.size(), 512u);
    ASSERT_EQ(bytes.size(), expected.size());
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], expected[i]) << "first difference at offset " << i;
}

TEST(NrbfWriter, NullRunAndNullMemberVariants)
{
    // Player[30] with two players: the 28 empty slots are one ObjectNullMultiple256.
    std::vector<uint8_t> expected = FromHex(kWorkedExample);
    // Offset 0x1a2 is the low byte of the Player array's length, 2 in the worked stream. The other
    // three bytes of the length stay zero.
    expected[0x1a2] = 30;
    // 0x1bc is the offset just behind the two references to players 9 and 10, where the first
    // Player record began. The two inserted bytes are the record type 0x0d and the count 0x1c,
    // which is 28. The length byte has to be patched at its own offset, but being in front of the
    // insertion it does not move.
    expected.insert(expected.begin() + 0x1bc, {0x0d, 0x1c});
    EXPECT_EQ(MustWrite(BuildExample(30)->graph), expected);

    // A null m_Player: ObjectNull in place, no array record, and the enum takes the id the array would have.
    const auto layout = Layout(MustWrite(BuildExample(0)->graph));
    // The number array takes 5 and the bool array 6, so the enum gets -7. In the worked example 7
    // belongs to the Player array and the enum is -8. The two array records come after the whole
    // Account record, because they were only referenced from it.
    const std::vector<std::pair<R, int32_t>> want = {
        {R::SerializedStreamHeader, 1},    {R::BinaryLibrary, 2},
        {R::ClassWithMembersAndTypes, 1},  {R::MemberReference, 3},
        {R::ClassWithMembersAndTypes, 3},  {R::ObjectNull, 0},
        {R::BinaryObjectString, 4},        {R::MemberReference, 5},
        {R::MemberReference, 6},           {R::ObjectNull, 0},
        {R::ClassWithMembersAndTypes, -7}, {R::ArraySinglePrimitive, 5},
        {R::ArraySinglePrimitive, 6},      {R::MessageEnd, 0},
    };
    EXPECT_EQ(layout, want);
}

TEST(NrbfWriter, SecondLibraryComesBeforeTheObjectThatNeedsIt)
{
    const std::string other = "Mossgrove.Shared, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    const std::vector<uint8_t> bytes = MustWrite(BuildExample(2, other)->graph);
    const auto layout = Layout(bytes);
    // The account was given 3 when the root referred to it, and keeps it although library 4 is
    // written first. The library uses up an id, so what follows moves by one against the worked
    // example: the string is 5, the arrays 6 to 8, the enum -9 and the players 10 and 11. The
    // second player is a ClassWithId, since the first has already written out the class.
    const std::vector<std::pair<R, int32_t>> want = {
        {R::SerializedStreamHeader, 1},
        {R::BinaryLibrary, 2},
        {R::ClassWithMembersAndTypes, 1},
        {R::MemberReference, 3},
        {R::BinaryLibrary, 4},
        {R::ClassWithMembersAndTypes, 3},
        {R::ObjectNull, 0},
        {R::BinaryObjectString, 5},
        {R::MemberReference, 6},
        {R::MemberReference, 7},
        {R::MemberReference, 8},
        {R::ClassWithMembersAndTypes, -9},
        {R::ArraySinglePrimitive, 6},
        {R::ArraySinglePrimitive, 7},
        {R::BinaryArray, 8},
        {R::MemberReference, 10},
        {R::MemberReference, 11},
        {R::ClassWithMembersAndTypes, 10},
        {R::ClassWithId, 11},
        {R::MessageEnd, 0},
    };
    EXPECT_EQ(layout, want);
    // The header, the first library and the root record end with the reference to 3 just before
    // 0x89. In the worked stream this offset holds 0x05, the start of the account; here 0x0c shows
    // the new library in its place.
    EXPECT_EQ(bytes[0x89], 0x0c);
    Document doc;
    std::string error;
    ASSERT_TRUE(Read(bytes, doc, error)) << error;
    // The negative id is the enum's real key in the document, sign included. This lookup shows
    // that the enum's record points to the second library and not just that the library was
    // written.
    EXPECT_EQ(doc.Find(-9)->LibraryName(), other);
}

TEST(NrbfWriter, BinaryFormatterSamplesRewriteByteForByte)
{
    NRBF_REQUIRE_SAMPLES();
    for (const char* file : {"netfx-primitives.dat", "netfx-primitive_arrays.dat", "netfx-binary_arrays.dat",
                             "netfx-struct_grid_and_list.dat", "netfx-empty_string.dat", "netfx-string_array.dat",
                             "netcore-tree_of_colors_enum.bin", "netcore-graph_with_cycles.bin",
                             "netcore-struct_containing_structs.bin", "netcore-contract_exception.bin"}) {
        SCOPED_TRACE(file);
        const std::vector<uint8_t> bytes = LoadSample(file);
        Document doc;
        std::string error;
        ASSERT_TRUE(Read(bytes, doc, error)) << error;
        Graph graph;
        ToGraph(doc, graph);
        const std::vector<uint8_t> out = MustWrite(graph);
        // Compares with the bytes the reader consumed and not with the file's size, so bytes
        // behind the end of the stream in a sample do not count as a difference.
        ASSERT_EQ(out.size(), doc.ConsumedBytes());
        for (size_t i = 0; i < out.size(); ++i)
            ASSERT_EQ(out[i], bytes[i]) << "first difference at offset " << i;
    }
}

TEST(NrbfWriter, IdCounterRules)
{
    // Members of one class, each a string or an object from a small pool; the letters say which instance.
    struct Case {
        const char* name;
        const char* members;  // lower case: strings, upper case: class objects, 'v': an inline value type
        // The flags are given by position. False in the first makes the ids of inline value types
        // positive, false in the second lets a later repeat pass without using up an id, and the
        // third, varied in NullElementEncoding, switches runs of nulls on or off.
        WriteOptions options;
        std::vector<std::pair<R, int32_t>> slots;  // the member records
    };
    // The root holder is 1 and its library 2, so the first member starts at 3. In "abac" with
    // default options a is 3 and b is 4; the second a refers back to 3 but still uses up 5, so c
    // becomes 6. With the second flag off, c is 5. In "aab" the repeat follows directly and costs
    // nothing, so b is 4.
    const Case cases[] = {
        {"fresh instances",
         "abc",
         {},
         {{R::BinaryObjectString, 3}, {R::BinaryObjectString, 4}, {R::BinaryObjectString, 5}}},
        {"repeat right after is free",
         "aab",
         {},
         {{R::BinaryObjectString, 3}, {R::MemberReference, 3}, {R::BinaryObjectString, 4}}},
        {"later repeat uses an id",
         "abac",
         {},
         {{R::BinaryObjectString, 3}, {R::BinaryObjectString, 4}, {R::MemberReference, 3}, {R::BinaryObjectString, 6}}},
        {"repeat without burning",
         "abac",
         {true, false, true},
         {{R::BinaryObjectString, 3}, {R::BinaryObjectString, 4}, {R::MemberReference, 3}, {R::BinaryObjectString, 5}}},
        {"objects are queued", "ABA", {}, {{R::MemberReference, 3}, {R::MemberReference, 4}, {R::MemberReference, 3}}},
        {"value types are negative",
         "vav",
         {},
         {{R::ClassWithMembersAndTypes, -3}, {R::BinaryObjectString, 4}, {R::ClassWithId, -5}}},
        {"value types positive",
         "vav",
         {false, true, true},
         {{R::ClassWithMembersAndTypes, 3}, {R::BinaryObjectString, 4}, {R::ClassWithId, 5}}},
        {"value type is never the previous",
         "ava",
         {},
         {{R::BinaryObjectString, 3}, {R::ClassWithMembersAndTypes, -4}, {R::MemberReference, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g;
        auto holder = ClassDef::Make("Holder", "L");
        auto item = ClassDef::Make("Item", "L");
        auto value = ClassDef::Make("Value", "L");
        value->Add("value__", MemberType::OfPrimitive(PrimitiveType::Int32));
        std::map<char, const std::string*> strings;
        std::map<char, ClassNode*> objects;
        const std::string members = c.members;
        for (size_t i = 0; i < members.size(); ++i)
            holder->Add("m" + std::to_string(i), MemberType::OfObject());
        ClassNode* root = g.NewClass(holder);
        for (size_t i = 0; i < members.size(); ++i) {
            const char k = members[i];
            // Has to come before the range test below, because 'v' is itself a lower case letter
            // and would otherwise become a string.
            if (k == 'v') {
                // A new node for each 'v', so two of them are never a repeat of one instance. They
                // share one definition, which is why the second is expected as a ClassWithId.
                ClassNode* v = g.NewClass(value);
                v->values[0] = Slot::Of(Primitive::Int32(1));
                root->values[i] = Slot::Inline(v);
            } else if (k >= 'a' && k <= 'z') {
                // Looking up a new letter in the map inserts a null pointer, which marks the first
                // use. Later uses hand out the same pointer, and this shared instance is what
                // makes the writer emit a MemberReference.
                if (!strings[k])
                    strings[k] = g.NewString(std::string(1, k));
                root->values[i] = Slot::Of(strings[k]);
            } else {
                if (!objects[k])
                    objects[k] = g.NewClass(item);
                root->values[i] = Slot::Of(objects[k]);
            }
        }
        g.SetRoot(Slot::Of(root));
        const auto layout = Layout(MustWrite(g, c.options));
        // The three records in front are the header, the library and the holder itself. More may
        // follow the member records, such as queued objects and the end record, hence "at least".
        // The check must be fatal, or the iterators below could run past the end.
        ASSERT_GE(layout.size(), 3 + c.slots.size());
        const std::vector<std::pair<R, int32_t>> got(layout.begin() + 3,
                                                     layout.begin() + 3 + static_cast<std::ptrdiff_t>(c.slots.size()));
        EXPECT_EQ(got, c.slots);
    }
}

TEST(NrbfWriter, NullElementEncoding)
{
    struct Case {
        const char* name;
        BinaryArrayType shape;
        std::vector<int32_t> lengths;
        std::string pattern;  // '.' null, 's' a string
        bool runs;
        std::vector<std::pair<R, int32_t>> records;  // (type, null count or string id)
    };
    // The two sides of the limit: 255 is the largest count that fits the single byte of
    // ObjectNullMultiple256, and 256 needs the record with the wider count.
    const std::string n255(255, '.'), n256(256, '.');
    // The array is the root and takes id 1, and no library is written, so strings start at 2. In
    // "s.s.." the first null stands alone and becomes a plain ObjectNull, the second string gets
    // 3, and the last two nulls form a run of 2. Nulls use up no id.
    const Case cases[] = {
        {"single null", BinaryArrayType::Single, {1}, ".", true, {{R::ObjectNull, 0}}},
        {"run of two", BinaryArrayType::Single, {2}, "..", true, {{R::ObjectNullMultiple256, 2}}},
        {"run of 255", BinaryArrayType::Single, {255}, n255, true, {{R::ObjectNullMultiple256, 255}}},
        {"run of 256", BinaryArrayType::Single, {256}, n256, true, {{R::ObjectNullMultiple, 256}}},
        {"runs end at a value",
         BinaryArrayType::Single,
         {5},
         "s.s..",
         true,
         {{R::BinaryObjectString, 2}, {R::ObjectNull, 0}, {R::BinaryObjectString, 3}, {R::ObjectNullMultiple256, 2}}},
        {"runs switched off", BinaryArrayType::Single, {2}, "..", false, {{R::ObjectNull, 0}, {R::ObjectNull, 0}}},
        {"rectangular nulls one by one",
         BinaryArrayType::Rectangular,
         {1, 2},
         "..",
         true,
         {{R::ObjectNull, 0}, {R::ObjectNull, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graph g;
        ArrayNode* a = g.NewArray(c.shape, c.lengths, MemberType::OfString());
        for (size_t i = 0; i < c.pattern.size(); ++i)
            if (c.pattern[i] == 's')
                a->elements[i] = Slot::Of(g.NewString("x" + std::to_string(i)));
        g.SetRoot(Slot::Of(a));
        Document doc;
        std::string error;
        ASSERT_TRUE(Read(MustWrite(g, {true, true, c.runs}), doc, error, {.records = true})) << error;
        std::vector<std::pair<R, int32_t>> got;
        // Skips the header and the array's own record in front and the end record behind, which
        // leaves the element records. Writing the bound as i + 1 avoids subtracting from an
        // unsigned size.
        for (size_t i = 2; i + 1 < doc.Records().size(); ++i) {
            const RecordEntry& r = doc.Records()[i];
            got.emplace_back(r.type, r.type == R::BinaryObjectString ? r.id : r.extra);
        }
        EXPECT_EQ(got, c.records);
        // Goes through the slots and not the records, so it also shows that a run is spread out
        // again over the right positions.
        for (size_t i = 0; i < c.pattern.size(); ++i)
            EXPECT_EQ(doc.Root()->Element(i).IsNull(), c.pattern[i] == '.') << i;
    }
}

TEST(NrbfWriter, EveryPrimitiveRoundTrips)
{
    const Primitive values[] = {
        Primitive::Boolean(true),
        Primitive::Byte(200),
        Primitive::Char(u'\u20AC'),
        Primitive::Decimal("-1.50"),
        Primitive::Double(-0.1),
        Primitive::Int16(-32768),
        Primitive::Int32(INT32_MIN),
        Primitive::Int64(INT64_MAX),
        Primitive::SByte(-128),
        Primitive::Single(3.25f),
        Primitive::TimeSpan(-36000000000),
        Primitive::DateTime(3155378975999999999, DateKind::kLocal),
        Primitive::UInt16(65535),
        Primitive::UInt32(4000000000u),
        Primitive::UInt64(UINT64_MAX),
    };
    Graph g;
    auto def = ClassDef::Make("All", "L");
    // Four members per value, so value i owns the members 4 * i to 4 * i + 3 when the graph is
    // filled and when it is checked. Another variant would have to change the factor in all those
    // places.
    for (const Primitive& p : values) {
        def->Add(std::string("raw") + PrimitiveTypeName(p.Type()), MemberType::OfPrimitive(p.Type()));
        def->Add(std::string("boxed") + PrimitiveTypeName(p.Type()), MemberType::OfObject());
        def->Add(std::string("array") + PrimitiveTypeName(p.Type()), MemberType::OfPrimitiveArray(p.Type()));
        def->Add(std::string("laid") + PrimitiveTypeName(p.Type()), MemberType::OfPrimitiveArray(p.Type()));
    }
    ClassNode* root = g.NewClass(def);
    for (size_t i = 0; i < std::size(values); ++i) {
        root->values[4 * i] = Slot::Of(values[i]);
        // The member is declared as object, so the class record says nothing of the primitive's
        // type. The value can only read back equal if the stream carries the type along with it.
        root->values[4 * i + 1] = Slot::Of(values[i]);
        ArrayNode* a = g.NewSingleArray(MemberType::OfPrimitive(values[i].Type()), 2);
        a->primitives = {values[i], values[i]};
        root->values[4 * i + 2] = Slot::Of(a);
        // The same array with its payload laid down by the caller (number types only).
        const int size = FixedPrimitiveSize(values[i].Type());
        // Types without a fixed size give 0 here and reuse the array from above, so both members
        // refer to one instance and the byte loop does not run.
        ArrayNode* laid = size ? g.NewNumberArray(values[i].Type(), 2) : a;
        // Lays down both elements with the lowest byte first. For a 4-byte type, k = 5 is byte 1
        // of the second element: 5 % 4 is 1, so the bits are shifted right by 8.
        for (int k = 0; k < 2 * size; ++k)
            laid->laidOut[static_cast<size_t>(k)] = static_cast<uint8_t>(values[i].Bits() >> (8 * (k % size)));
        root->values[4 * i + 3] = Slot::Of(laid);
    }
    g.SetRoot(Slot::Of(root));
    Document doc;
    std::string error;
    ASSERT_TRUE(Read(MustWrite(g), doc, error)) << error;
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].Describe());
        EXPECT_EQ(doc.Root()->MemberValue(4 * i).AsPrimitive(), values[i]);
        EXPECT_EQ(doc.Root()->MemberValue(4 * i + 1).AsPrimitive(), values[i]);
        for (const size_t member : {4 * i + 2, 4 * i + 3}) {
            const Object* a = doc.Root()->MemberValue(member).AsObject();
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->PrimitiveAt(0), values[i]);
            EXPECT_EQ(a->PrimitiveAt(1), values[i]);
        }
    }
}

TEST(NrbfWriter, StringLengthPrefixesAndCharPairs)
{
    // The prefix holds seven bits per byte, lowest first, with the top bit set while more follow.
    // 300 leaves 0x2c in its low seven bits, written as 0xac, and then 300 >> 7 = 2. 127 and 128
    // are the two sides of the step from one byte to two, and 16384 is the first length that needs
    // three.
    for (const auto& [length, prefix] : std::vector<std::pair<size_t, std::vector<uint8_t>>>{
             {0, {0x00}}, {127, {0x7f}}, {128, {0x80, 0x01}}, {300, {0xac, 0x02}}, {16384, {0x80, 0x80, 0x01}}}) {
        Graph g;
        g.SetRoot(Slot::Of(g.NewString(std::string(length, 'q'))));
        // The prefix starts at offset 22: 17 bytes of header, one byte of record type and four of
        // id. A root string needs no library record in between.
        const std::vector<uint8_t> bytes = MustWrite(g);
        ASSERT_GT(bytes.size(), 22 + prefix.size());
        EXPECT_EQ(
            std::vector<uint8_t>(bytes.begin() + 22, bytes.begin() + 22 + static_cast<std::ptrdiff_t>(prefix.size())),
            prefix)
            << length;
        Document doc;
        std::string error;
        ASSERT_TRUE(Read(bytes, doc, error)) << error;
        EXPECT_EQ(doc.Root()->Text().size(), length);
    }
    // A char[] holding a surrogate pair is written as one 4-byte UTF-8 sequence and reads back whole.
    Graph g;
    ArrayNode* chars = g.NewSingleArray(MemberType::OfPrimitive(PrimitiveType::Char), 3);
    chars->primitives = {Primitive::Char(u'x'), Primitive::Char(0xD83D), Primitive::Char(0xDE00)};
    g.SetRoot(Slot::Of(chars));
    const std::vector<uint8_t> bytes = MustWrite(g);
    // One byte for x, four for the pair and the end record 0x0b. The array still declares three
    // elements although it takes only five bytes, because its length counts UTF-16 units.
    const std::vector<uint8_t> tail(bytes.end() - 6, bytes.end());
    EXPECT_EQ(tail, (std::vector<uint8_t>{'x', 0xF0, 0x9F, 0x98, 0x80, 0x0B}));
}

TEST(NrbfWriter, UnwritableGraphsAreRefused)
{
    auto def = ClassDef::Make("C", "L");
    def->Add("n", MemberType::OfPrimitive(PrimitiveType::Int32)).Add("o", MemberType::OfObject());
    struct Case {
        const char* name;
        std::function<void(Graph&)> build;
        const char* reason;
    };
    const Case cases[] = {
        {"no root", [](Graph&) {}, "root must be"},
        {"primitive root", [](Graph& g) { g.SetRoot(Slot::Of(Primitive::Int32(1))); }, "root must be"},
        {"value count",
         [&](Graph& g) {
             ClassNode* c = g.NewClass(def);
             c->values.pop_back();
             g.SetRoot(Slot::Of(c));
         },
         "2 members, 2 types, 1 values"},
        {"wrong primitive",
         [&](Graph& g) {
             ClassNode* c = g.NewClass(def);
             c->values[0] = Slot::Of(Primitive::Single(1));
             g.SetRoot(Slot::Of(c));
         },
         "C.n: holds Single"},
        {"string in a primitive member",
         [&](Graph& g) {
             ClassNode* c = g.NewClass(def);
             c->values[0] = Slot::Of(g.NewString("1"));
             g.SetRoot(Slot::Of(c));
         },
         "needs a primitive value"},
        {"array size",
         [](Graph& g) {
             ArrayNode* a = g.NewSingleArray(MemberType::OfObject(), 3);
             a->elements.pop_back();
             g.SetRoot(Slot::Of(a));
         },
         "3 elements declared, 2 given"},
        {"missing lower bounds",
         [](Graph& g) { g.SetRoot(Slot::Of(g.NewArray(BinaryArrayType::SingleOffset, {2}, MemberType::OfObject()))); },
         "lower bounds"},
        {"laid-out payload of the wrong size",
         [](Graph& g) {
             ArrayNode* a = g.NewNumberArray(PrimitiveType::Int32, 3);
             // One byte short of the 12 that three Int32 need. The remaining 11 hold only two
             // whole elements, hence "2 given" in the expected message.
             a->laidOut.pop_back();
             g.SetRoot(Slot::Of(a));
         },
         "3 elements declared, 2 given"},
        {"laid-out chars",
         [](Graph& g) {
             ArrayNode* a = g.NewSingleArray(MemberType::OfPrimitive(PrimitiveType::Char), 1);
             a->laidOut = {'x'};
             g.SetRoot(Slot::Of(a));
         },
         "only a number array's payload"},
        {"lone surrogate",
         [](Graph& g) {
             ArrayNode* a = g.NewSingleArray(MemberType::OfPrimitive(PrimitiveType::Char), 1);
             a->primitives[0] = Primitive::Char(0xD800);
             g.SetRoot(Slot::Of(a));
         },
         "lone surrogate"},
        {"class type without a library",
         [](Graph& g) {
             auto bad = ClassDef::Make("D", "L");
             bad->Add("p", MemberType::OfClass("P", ""));
             g.SetRoot(Slot::Of(g.NewClass(bad)));
         },
         "class type P has no library"},
        {"slot without its node",
         [&](Graph& g) {
             ClassNode* c = g.NewClass(def);
             // The first member gets a valid value so that the refusal can only come from the
             // second one. The next line then claims a class but sets no node.
             c->values[0] = Slot::Of(Primitive::Int32(1));
             c->values[1].kind = Slot::Kind::Class;
             g.SetRoot(Slot::Of(c));
         },
         "a slot without its node"},
        {"value type inside itself",
         [&](Graph& g) {
             ClassNode* c = g.NewClass(def);
             c->values[0] = Slot::Of(Primitive::Int32(1));
             // An inline value is written inside its holder, so a node that contains itself would
             // never end. The writer has to stop at a depth limit. A cycle through ordinary
             // references is fine, since it is written as ids.
             c->values[1] = Slot::Inline(c);
             g.SetRoot(Slot::Of(c));
         },
         "nested deeper"},
    };
    for (const Case& c : cases) {
        Graph g;
        c.build(g);
        // A marker byte, to show below that a refused write leaves the caller's buffer alone,
        // neither cleared nor partly filled.
        std::vector<uint8_t> out = {0xAA};
        std::string error;
        EXPECT_FALSE(Write(g, out, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(out, std::vector<uint8_t>{0xAA}) << c.name;
    }
}
