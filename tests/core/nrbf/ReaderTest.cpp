/*
 * Checks the NRBF reader in two ways: against sample streams whose contents are known, and against
 * short streams put together by hand with Bytes for refusals and rarer layouts. A sample test
 * first skips itself if the samples are absent, then loads a file, passes it through MustRead and
 * walks from the root, or from an object id, down to single values. Refusal reasons are checked
 * through ReadError, which turns the outcome into text that can be searched. Tests that follow
 * Object pointers keep the Document in a local variable, so that it outlives the pointers taken
 * from it.
 */
#include "core/nrbf/Nrbf.h"
#include "tests/core/nrbf/TestBytes.h"

#include <gtest/gtest.h>

using namespace mg::nrbf;
using nrbftest::Bytes;
using nrbftest::LoadSample;

namespace {

// Turns on the record log, because several tests compare Records() with the parsed objects. The
// check is an EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a
// value; after a failed read the caller still gets the document and runs on.
Document MustRead(const std::vector<uint8_t>& bytes)
{
    Document doc;
    std::string error;
    EXPECT_TRUE(Read(bytes, doc, error, {.records = true})) << error;
    return doc;
}

// Gives the reader's message for a refused stream, or "(accepted)" if it loaded. That marker
// contains none of the expected reasons, so a stream that wrongly loads fails the caller's search.
std::string ReadError(const std::vector<uint8_t>& bytes, const ReadOptions& options = {})
{
    Document doc;
    std::string error;
    if (Read(bytes, doc, error, options))
        return "(accepted)";
    // A refused read must also leave nothing half-built behind: no root and no objects.
    EXPECT_EQ(doc.Root(), nullptr);
    EXPECT_TRUE(doc.Objects().empty());
    return error;
}

// std::span has no operator==, so the values are copied into a vector that EXPECT_EQ can compare
// and print.
std::vector<int32_t> Ints(std::span<const int32_t> values) { return {values.begin(), values.end()}; }

// Null in gives null out, as does a member that is not there, so calls can be nested to walk
// several levels without a check at each one.
const Object* MemberObject(const Object* o, const char* name)
{
    const Value* v = o ? o->Member(name) : nullptr;
    return v ? v->AsObject() : nullptr;
}

// The expected outline of one sample file. The two sizes must add up to the file's length, for
// instance 352 + 2669 = 3021 bytes for the first entry.
struct SampleCase {
    const char* file;
    size_t consumed;
    size_t trailing;
    RecordType rootRecord;
    // A null pointer here skips the class name check, while "" demands an empty name, as for the
    // root that is a string array.
    const char* rootClass;
};

const SampleCase kSamples[] = {
    {"netfx-primitives.dat", 352, 2669, RecordType::ClassWithMembersAndTypes, "TestData.Primitives"},
    {"netfx-primitive_arrays.dat", 889, 375, RecordType::ClassWithMembersAndTypes, "TestData.PrimitiveArrays"},
    {"netfx-binary_arrays.dat", 704, 58, RecordType::ClassWithMembersAndTypes, "TestData.BinaryArrays"},
    {"netfx-struct_grid_and_list.dat", 2194, 0, RecordType::ClassWithMembersAndTypes, "TestData.GameData"},
    {"netfx-empty_string.dat", 158, 1, RecordType::ClassWithMembersAndTypes, "TestData.Entity"},
    {"netfx-string_array.dat", 90, 0, RecordType::ArraySingleString, ""},
    {"netcore-tree_of_colors_enum.bin", 1095, 0, RecordType::ClassWithMembersAndTypes, nullptr},
    {"netcore-graph_with_cycles.bin", 1242, 0, RecordType::ClassWithMembersAndTypes, nullptr},
    {"netcore-struct_containing_structs.bin", 525, 0, RecordType::ClassWithMembersAndTypes,
     "System.Runtime.Serialization.Formatters.Tests.StructContainingOtherStructs"},
    {"netcore-contract_exception.bin", 1461, 0, RecordType::SystemClassWithMembersAndTypes,
     "System.Diagnostics.Contracts.ContractException"},
};

}  // namespace

TEST(NrbfReader, EverySampleParsesAndStopsAtMessageEnd)
{
    NRBF_REQUIRE_SAMPLES();
    for (const SampleCase& c : kSamples) {
        SCOPED_TRACE(c.file);
        const auto bytes = LoadSample(c.file);
        // Confirms that the file is the one the table describes before any parse result is judged;
        // an empty result from a failed load stops here too.
        ASSERT_EQ(bytes.size(), c.consumed + c.trailing);
        const Document doc = MustRead(bytes);
        EXPECT_EQ(doc.ConsumedBytes(), c.consumed);
        EXPECT_EQ(doc.TrailingBytes(), c.trailing);
        EXPECT_EQ(doc.RootId(), 1);
        EXPECT_EQ(doc.HeaderId(), -1);
        ASSERT_NE(doc.Root(), nullptr);
        EXPECT_EQ(doc.Root()->Record(), c.rootRecord);
        if (c.rootClass) {
            EXPECT_EQ(doc.Root()->ClassName(), c.rootClass);
        }
        ASSERT_FALSE(doc.Records().empty());
        EXPECT_EQ(doc.Records().front().type, RecordType::SerializedStreamHeader);
        EXPECT_EQ(doc.Records().back().type, RecordType::MessageEnd);
        // MessageEnd is a single byte, so its record starts one before the consumed count: at 351
        // when 352 bytes are consumed.
        EXPECT_EQ(doc.Records().back().offset, c.consumed - 1);
    }
}

TEST(NrbfReader, TruncationAtEveryOffsetIsRefused)
{
    NRBF_REQUIRE_SAMPLES();
    for (const SampleCase& c : kSamples) {
        SCOPED_TRACE(c.file);
        const auto bytes = LoadSample(c.file);
        // Tries every proper prefix, from the empty stream up to the one that lacks just the
        // MessageEnd byte. The trailing bytes are left out of the range, because a cut there would
        // still leave a complete message.
        for (size_t cut = 0; cut < c.consumed; ++cut) {
            const std::vector<uint8_t> head(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
            Document doc;
            std::string error;
            ASSERT_FALSE(Read(head, doc, error)) << "cut at " << cut;
            ASSERT_FALSE(error.empty());
        }
        // The counterpart to the loop: with exactly the consumed bytes the stream must load, which
        // shows that the refusals above came from the missing bytes and that the reader needs
        // nothing beyond MessageEnd.
        const std::vector<uint8_t> exact(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(c.consumed));
        EXPECT_EQ(MustRead(exact).TrailingBytes(), 0u);
    }
}

TEST(NrbfReader, PrimitiveMembersKeepExactValues)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netfx-primitives.dat"));
    const Object* root = doc.Root();
    EXPECT_EQ(root->LibraryName(), "Program, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    // These values are compared for exact equality, and the date must match in its kind as well as
    // its ticks. The two floating-point members are left out and compared below with gtest's small
    // tolerance.
    const std::pair<const char*, Primitive> expected[] = {
        {"bool_v", Primitive::Boolean(true)},
        {"byte_v", Primitive::Byte(75)},
        {"sbyte_v", Primitive::SByte(-39)},
        {"short_v", Primitive::Int16(-30754)},
        {"ushort_v", Primitive::UInt16(61937)},
        {"int_v", Primitive::Int32(-2019964829)},
        {"uint_v", Primitive::UInt32(4082738291u)},
        {"long_v", Primitive::Int64(-9122372936854775843LL)},
        {"ulong_v", Primitive::UInt64(17446744973709521615ULL)},
        {"decimal_v", Primitive::Decimal("4310865659943.575646355933126")},
        {"datetime_v", Primitive::DateTime(1010101010, DateKind::kLocal)},
        {"timespan_v", Primitive::TimeSpan(324161010)},
    };
    for (const auto& [name, value] : expected) {
        const Value* v = root->Member(name);
        ASSERT_NE(v, nullptr) << name;
        ASSERT_TRUE(v->IsPrimitive()) << name;
        EXPECT_EQ(v->AsPrimitive(), value) << name << ": " << v->AsPrimitive().Describe();
    }
    EXPECT_FLOAT_EQ(root->Member("float_v")->AsPrimitive().AsSingle(), 745.01001f);
    EXPECT_DOUBLE_EQ(root->Member("double_v")->AsPrimitive().AsDouble(), 829.0192);
    // Asking for an unknown name is an ordinary lookup that yields null.
    EXPECT_EQ(root->Member("no_such_member"), nullptr);
}

TEST(NrbfReader, PrimitiveArraysFollowInQueueOrder)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netfx-primitive_arrays.dat"));
    const Object* root = doc.Root();
    ASSERT_EQ(root->MemberCount(), 14u);
    // The members hold references, and the arrays carry consecutive ids in member order: member 0
    // points to id 3 and member 13 to id 16.
    for (size_t i = 0; i < 14; ++i) {
        const Value& v = root->MemberValue(i);
        EXPECT_FALSE(v.IsInline());
        EXPECT_EQ(v.ReferenceId(), static_cast<int32_t>(i + 3));
        ASSERT_NE(v.AsObject(), nullptr);
        EXPECT_EQ(v.AsObject()->Record(), RecordType::ArraySinglePrimitive);
        EXPECT_EQ(v.AsObject()->Length(), 5u);
    }
    // The decimal array is declared as a system class with a type name, although the loop has just
    // shown that its data arrives in an ArraySinglePrimitive record like the others.
    EXPECT_EQ(root->MemberTypeAt(11).binary, BinaryType::SystemClass);
    EXPECT_EQ(root->MemberTypeAt(11).className, "System.Decimal[]");
    const Object* ints = MemberObject(root, "ints");
    std::array<int32_t, 5> values{};
    ASSERT_TRUE(ints->CopyTo(values));
    EXPECT_EQ(values, (std::array<int32_t, 5>{0, 1, 2, 3, 4}));
    // CopyTo refuses a target of four for an array of five instead of copying a part.
    std::array<int32_t, 4> tooShort{};
    EXPECT_FALSE(ints->CopyTo(tooShort));
    std::array<bool, 5> flags{};
    ASSERT_TRUE(MemberObject(root, "bools")->CopyTo(flags));
    EXPECT_EQ(flags, (std::array<bool, 5>{true, false, true, false, true}));
    // The target has the right length here, so only the mismatch between Int32 elements and bool
    // can cause the refusal.
    EXPECT_FALSE(ints->CopyTo(flags));
    EXPECT_EQ(MemberObject(root, "decimals")->PrimitiveAt(4), Primitive::Decimal("104.10101010101"));
    EXPECT_EQ(MemberObject(root, "datetimes")->PrimitiveAt(0), Primitive::DateTime(1000010, DateKind::kLocal));
    EXPECT_EQ(MemberObject(root, "timespans")->PrimitiveAt(4), Primitive::TimeSpan(40));
}

TEST(NrbfReader, BinaryArraysWithRanksOffsetsAndJaggedElements)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netfx-binary_arrays.dat"));
    const Object* rect = MemberObject(doc.Root(), "rect");
    EXPECT_EQ(rect->ArrayType(), BinaryArrayType::Rectangular);
    // Only the offset shapes below report lower bounds; for a plain rectangular array the list is
    // empty, so code that reads it must not assume one entry per dimension.
    EXPECT_EQ(Ints(rect->Lengths()), (std::vector<int32_t>{5, 5}));
    EXPECT_TRUE(rect->LowerBounds().empty());
    // In a 5 by 5 array, row 2 and column 1 land at flat index 5 * 2 + 1 = 11.
    EXPECT_EQ(rect->PrimitiveAt(5 * 2 + 1), Primitive::Int32(21));  // row-major

    const Object* offset = MemberObject(doc.Root(), "rectOffset");
    EXPECT_EQ(offset->ArrayType(), BinaryArrayType::RectangularOffset);
    EXPECT_EQ(Ints(offset->LowerBounds()), (std::vector<int32_t>{1, 1}));
    // Length() is the total element count, and a lower bound of 1 in both dimensions does not
    // change it. Element indexes stay flat whatever the rank.
    EXPECT_EQ(offset->Length(), 25u);

    const Object* single = MemberObject(doc.Root(), "singleOffset");
    EXPECT_EQ(single->ArrayType(), BinaryArrayType::SingleOffset);
    EXPECT_EQ(Ints(single->LowerBounds()), (std::vector<int32_t>{1}));

    const Object* jagged = MemberObject(doc.Root(), "jagged");
    EXPECT_EQ(jagged->ArrayType(), BinaryArrayType::Jagged);
    EXPECT_EQ(jagged->ElementType().binary, BinaryType::PrimitiveArray);
    ASSERT_EQ(jagged->Length(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Object* inner = jagged->Element(i).AsObject();
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->Record(), RecordType::ArraySinglePrimitive);
        // The inner arrays differ in length, from 2 for the first to 6 for the last, so mixing up
        // two of them would show.
        EXPECT_EQ(inner->Length(), i + 2);
    }
}

TEST(NrbfReader, StructGridListAndSharedString)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netfx-struct_grid_and_list.dat"));
    const Object* tiles = MemberObject(MemberObject(doc.Root(), "map"), "tiles");
    ASSERT_EQ(Ints(tiles->Lengths()), (std::vector<int32_t>{10, 10}));
    ASSERT_EQ(tiles->ElementType().binary, BinaryType::Class);
    EXPECT_EQ(tiles->ElementType().className, "TestData.Tile");
    // Tiles 23 and 77 hold entities, which took ids 31 and 86 from the same counter.
    for (size_t i = 0; i < 100; ++i) {
        const Value tile = tiles->Element(i);
        // The tiles are structs written in place inside the array, so they count as inline and
        // carry negative ids.
        ASSERT_TRUE(tile.IsInline());
        const int32_t n = static_cast<int32_t>(i);
        // Each entity uses up one number, which shifts the tiles after it. Tile 23 is -7 - 23 =
        // -30, the entity inside it takes 31, and tile 24 is therefore -32. Likewise tile 77 is
        // -85, its entity takes 86, and tile 78 is -87.
        EXPECT_EQ(tile.AsObject()->Id(), -7 - n - (n >= 24) - (n >= 78)) << i;
        // Only the first tile spells out the class; the other 99 refer back to that description,
        // yet must report the same class name.
        EXPECT_EQ(tile.AsObject()->Record(), i == 0 ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithId);
        EXPECT_EQ(tile.AsObject()->ClassName(), "TestData.Tile");
    }
    EXPECT_EQ(doc.Find(31)->ClassName(), "TestData.Entity");
    EXPECT_EQ(doc.Find(86)->Record(), RecordType::ClassWithId);
    EXPECT_EQ(MemberObject(tiles->Element(23).AsObject(), "entity"), doc.Find(31));
    // The list's backing array has four slots for two entries, so the unused tail reads as null.
    const Object* items = MemberObject(MemberObject(doc.Root(), "entities"), "_items");
    ASSERT_EQ(items->Length(), 4u);
    EXPECT_TRUE(items->Element(0).IsObject());
    EXPECT_TRUE(items->Element(1).IsObject());
    EXPECT_TRUE(items->Element(2).IsNull());
    EXPECT_TRUE(items->Element(3).IsNull());
    EXPECT_EQ(items->Element(1).AsObject()->Record(), RecordType::ClassWithId);

    // Looks at the raw log to show that nulls came as a run of two in one record, which the
    // element checks alone could not tell from two single nulls. The flag makes the test fail if
    // no such record exists, since the loop body would then never run.
    bool sawRun = false;
    for (const RecordEntry& r : doc.Records())
        if (r.type == RecordType::ObjectNullMultiple256) {
            sawRun = true;
            EXPECT_EQ(r.extra, 2);
        }
    EXPECT_TRUE(sawRun);
    const Object* shared = doc.Find(111);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Text(), "");
    // The last entry is MessageEnd, so index 1 from the back is the record just before it: a
    // reference to the empty string with id 111.
    EXPECT_EQ(doc.Records().rbegin()[1].type, RecordType::MemberReference);
    EXPECT_EQ(doc.Records().rbegin()[1].id, 111);
}

TEST(NrbfReader, StringArrayRootWithNullRunsAndRepeats)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netfx-string_array.dat"));
    const Object* root = doc.Root();
    // This stream declares no library, and looking one up gives null.
    EXPECT_TRUE(doc.Library(2) == nullptr);
    ASSERT_EQ(root->Length(), 9u);
    const char* expected[] = {"Hello World", "This is a test string", nullptr, "", nullptr, nullptr,
                              nullptr,       "Hello World",           ""};
    for (size_t i = 0; i < 9; ++i) {
        const Value v = root->Element(i);
        if (!expected[i]) {
            EXPECT_TRUE(v.IsNull()) << i;
            continue;
        }
        // AsString() returns a pointer, which keeps an empty string apart from a null element; the
        // table has both.
        ASSERT_NE(v.AsString(), nullptr) << i;
        EXPECT_EQ(*v.AsString(), expected[i]);
    }
    // The repeated text is a reference to the first string. Comparing addresses proves that it is
    // the same object, which equal text would not.
    EXPECT_EQ(root->Element(7).AsObject(), root->Element(0).AsObject());
    EXPECT_FALSE(root->Element(7).IsInline());
}

TEST(NrbfReader, InlineValueTypesAndClassWithIdMetadata)
{
    NRBF_REQUIRE_SAMPLES();
    const Document tree = MustRead(LoadSample("netcore-tree_of_colors_enum.bin"));
    const Object* color = tree.Find(-3);
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->ClassName(), "System.Runtime.Serialization.Formatters.Tests.Colors");
    ASSERT_EQ(color->MemberCount(), 1u);
    // A .NET enum is serialized as a class with one member, value__, that holds its number.
    EXPECT_EQ(color->MemberName(0), "value__");
    EXPECT_EQ(color->MemberValue(0).AsPrimitive(), Primitive::Int32(0));
    // Later values of the same enum use ClassWithId and must share the class description of the
    // first one, not merely hold an equal copy. The ids are negative because these values are
    // written inline.
    for (int32_t id : {-5, -7}) {
        const Object* later = tree.Find(id);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->Record(), RecordType::ClassWithId);
        EXPECT_EQ(later->Info(), color->Info());
    }
    EXPECT_EQ(tree.Find(4)->Info(), tree.Root()->Info());

    const Document structs = MustRead(LoadSample("netcore-struct_containing_structs.bin"));
    const char* texts[] = {"a", "b", nullptr, "3", "4"};
    // Index 0 of the table stands for id 4, so id 7 is compared with "3". Id 6 has a null entry
    // and is passed over.
    for (int32_t id = 4; id <= 8; ++id) {
        if (texts[id - 4]) {
            EXPECT_EQ(structs.Find(id)->Text(), texts[id - 4]);
        }
    }
    EXPECT_EQ(structs.Find(-6)->Info(), structs.Find(-3)->Info());

    const Document ex = MustRead(LoadSample("netcore-contract_exception.bin"));
    const Value* kind = ex.Root()->Member("Kind");
    ASSERT_TRUE(kind->IsInline());
    EXPECT_EQ(kind->AsObject()->Id(), -10);
    EXPECT_EQ(kind->AsObject()->Record(), RecordType::SystemClassWithMembersAndTypes);
    EXPECT_EQ(kind->AsObject()->Member("value__")->AsPrimitive(), Primitive::Int32(3));
    EXPECT_TRUE(ex.Root()->Member("ExceptionMethod")->IsNull());
    const Object* node = MemberObject(MemberObject(ex.Root(), "Data"), "head");
    EXPECT_EQ(node->Member("value")->AsPrimitive(), Primitive::Boolean(true));
    EXPECT_EQ(*node->Member("key")->AsString(), "secret");
}

// Back references are compared by address, so a reader that copied objects instead of linking them
// would fail. Anything that walks such a graph has to remember what it has visited, since
// following the links alone never ends.
TEST(NrbfReader, CyclicGraphResolvesBackReferences)
{
    NRBF_REQUIRE_SAMPLES();
    const Document doc = MustRead(LoadSample("netcore-graph_with_cycles.bin"));
    const Object* a = doc.Root();
    const Object* links = MemberObject(a, "Links");
    ASSERT_EQ(links->Length(), 3u);
    const Object* b = links->Element(0).AsObject();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Member("Value")->AsPrimitive(), Primitive::Int32(2));
    // b links back to a: the walk a -> b -> a ends at the very same object.
    EXPECT_EQ(MemberObject(b, "Links")->Element(0).AsObject(), a);
    const Object* d = links->Element(2).AsObject();
    const Object* dLinks = MemberObject(d, "Links");
    ASSERT_EQ(dLinks->Length(), 3u);
    EXPECT_EQ(dLinks->Element(0).AsObject(), a);
    EXPECT_EQ(dLinks->Element(1).AsObject(), b);
}

TEST(NrbfReader, HostileInputIsRefusedWithAReason)
{
    // Supplies library 2, which ClassOf names by default. Without it, the class cases would be
    // refused for the undeclared library rather than for the fault they are meant to show.
    auto classHead = [] { return Bytes().Header().Library(2); };
    auto deep = [](int depth) {
        // A struct holding a struct holding ... each inline in its parent's member.
        Bytes b = Bytes().Header(-1).Library(2);
        // Describes class S, whose one member "next" is again an S from library 2. Each pass of
        // the loop adds a ClassWithId record that reuses description -1, and the final null closes
        // the innermost one. So deep(3) gives objects -1, -2 and -3 and then a null, with -1 as
        // the root.
        b.U8(5).I32(-1).Lps("S").I32(1).Lps("next").U8(4).Lps("S").I32(2).I32(2);
        for (int i = 2; i <= depth; ++i)
            b.U8(1).I32(-i).I32(-1);
        return b.U8(10).End();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // A part of the expected message, not the whole, so that the surrounding wording can
        // change.
        const char* reason;
    };
    // Each stream is meant to trip over one fault, so keep the rest of it well-formed when adding
    // a case. Some numbers sit just past a limit: 65536 * 65536 is 2^32 elements, and a null run
    // of 3 meets an array of 2. The string past the end claims 127 bytes and has one. The object
    // array claiming 2147483647 elements is refused only at the MessageEnd that follows, so a
    // reader reserving room from the claim would feel it here.
    const Case cases[] = {
        {"empty", {}, "ends before MessageEnd"},
        {"no header", Bytes().End().b, "starts with MessageEnd"},
        {"unknown record", Bytes().Header().U8(0xFF).b, "unknown record type 255"},
        {"unused record 19", Bytes().Header().U8(19).b, "unknown record type 19"},
        {"version 2.0", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b, "format version 2.0"},
        {"second header", Bytes().Header().Header().End().b, "second stream header"},
        {"reference at top level", Bytes().Header().U8(9).I32(1).End().b, "outside any object"},
        {"null at top level", Bytes().Header().U8(10).End().b, "outside any object"},
        {"no MessageEnd", Bytes().Header().U8(6).I32(1).Lps("x").b, "ends before MessageEnd"},
        {"dangling reference", classHead().ClassOf(1, "C", {"m"}, 2).U8(9).I32(99).End().b, "never defines"},
        {"duplicate id", Bytes().Header().U8(6).I32(1).Lps("a").U8(6).I32(1).Lps("b").End().b, "used twice"},
        {"unknown metadata", Bytes().Header().U8(1).I32(1).I32(7).End().b, "no earlier class record"},
        {"own metadata", Bytes().Header().U8(1).I32(1).I32(1).End().b, "no earlier class record"},
        {"undeclared library", Bytes().Header().ClassOf(1, "C", {}, 1, 8, 5).End().b, "never declares"},
        {"nameless library", Bytes().Header().Library(2, "").b, "has no name"},
        {"library twice", Bytes().Header().Library(2, "A").Library(2, "B").b, "declared twice"},
        {"string past end", Bytes().Header().U8(6).I32(1).Raw({0x7F, 'x'}).b, "runs past the end"},
        {"bad length prefix", Bytes().Header().U8(6).I32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}).b, "bad length prefix"},
        {"huge member count", classHead().U8(5).I32(1).Lps("C").I32(0x7FFFFFFF).End().b, "claims 2147483647"},
        {"negative member count", classHead().U8(5).I32(1).Lps("C").I32(-1).End().b, "claims -1"},
        {"unknown member kind", classHead().U8(5).I32(1).Lps("C").I32(1).Lps("m").U8(8).b, "unknown member kind"},
        {"Null primitive member", classHead().ClassOf(1, "C", {"m"}, 0, 17).b, "only valid in method records"},
        {"huge primitive array", Bytes().Header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).Raw({1, 2, 3, 4}).End().b,
         "runs past the end"},
        {"negative array length", Bytes().Header().U8(16).I32(1).I32(-5).End().b, "length -5"},
        {"huge object array", Bytes().Header().U8(16).I32(1).I32(0x7FFFFFFF).End().b, "MessageEnd inside object 1"},
        {"rank 0", Bytes().Header().U8(7).I32(1).U8(0).I32(0).End().b, "rank 0"},
        {"rank 33", Bytes().Header().U8(7).I32(1).U8(2).I32(33).End().b, "rank 33"},
        {"unknown array shape", Bytes().Header().U8(7).I32(1).U8(6).I32(1).I32(1).End().b, "unknown array shape"},
        {"element count overflow", Bytes().Header().U8(7).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2).End().b,
         "more than 2^31"},
        {"null run past array end", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(3).End().b, "overflows array 1"},
        {"empty null run", Bytes().Header().U8(16).I32(1).I32(2).U8(13).U8(0).End().b, "null run of 0"},
        {"negative null run", Bytes().Header().U8(16).I32(1).I32(2).U8(14).I32(-4).End().b, "null run of -4"},
        {"null run in a member", classHead().ClassOf(1, "C", {"m"}, 2).U8(13).U8(2).End().b, "in a class member"},
        {"boxed primitive code 4", classHead().ClassOf(1, "C", {"m"}, 2).U8(8).U8(4).End().b,
         "unknown primitive type 4"},
        {"boxed String", classHead().ClassOf(1, "C", {"m"}, 2).U8(8).U8(18).Lps("x").End().b,
         "only valid in method records"},
        {"Char not UTF-8", classHead().ClassOf(1, "C", {"m"}, 0, 3).U8(0xFF).End().b, "not valid UTF-8"},
        {"overlong Char", classHead().ClassOf(1, "C", {"m"}, 0, 3).Raw({0xC0, 0x80}).End().b, "not valid UTF-8"},
        {"Decimal not a number", classHead().ClassOf(1, "C", {"m"}, 0, 5).Lps("12x").End().b, "is not a number"},
        {"member cut short", classHead().ClassOf(1, "C", {"a", "b"}, 0, 8).I32(1).Raw({1, 2}).b,
         "stream ends inside Int32"},
        {"MessageEnd as a member", classHead().ClassOf(1, "C", {"m"}, 1).End().b, "MessageEnd inside object 1"},
        {"header as a member", classHead().ClassOf(1, "C", {"m"}, 1).Header().b, "where a member value belongs"},
        {"root names nothing", Bytes().Header(7).U8(6).I32(1).Lps("x").End().b, "root id 7"},
        {"nesting too deep", deep(5000).b, "nested deeper than 256"},
    };
    for (const Case& c : cases) {
        const std::string error = ReadError(c.bytes);
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // Every refusal must also say where in the stream it happened.
        EXPECT_NE(error.find("at offset 0x"), std::string::npos) << c.name << ": " << error;
    }
    // Depth is a limit, not a fault: the same shape loads when it stays within it.
    EXPECT_EQ(ReadError(deep(200).b), "(accepted)");
    // The stream that has just loaded at depth 200 is refused under a limit of 100, which shows
    // that the option is obeyed and that the message names the limit in force.
    EXPECT_NE(ReadError(deep(200).b, ReadOptions{.maxDepth = 100}).find("deeper than 100"), std::string::npos);
}

TEST(NrbfReader, SelfReferenceForwardReferenceAndTrailingJunk)
{
    // Object 1 points at itself and at object 3, which comes later; junk follows MessageEnd.
    Bytes b = Bytes().Header().Library(2).ClassOf(1, "Node", {"self", "next"}, 2);
    // Writes two reference records, 9 being MemberReference. Id 3 has no object yet at this point,
    // so the reader cannot resolve references until later records are in.
    b.U8(9).I32(1).U8(9).I32(3);
    b.U8(6).I32(3).Lps("later").End().Raw({0xDE, 0xAD});
    const Document doc = MustRead(b.b);
    const Object* root = doc.Root();
    EXPECT_EQ(root->Member("self")->AsObject(), root);
    EXPECT_EQ(*root->Member("next")->AsString(), "later");
    EXPECT_EQ(doc.TrailingBytes(), 2u);
}

TEST(NrbfReader, UntypedClassRecordsAndInterleavedLibraries)
{
    // ClassWithMembers borrows the member types of an earlier typed record of the same class; a library
    // may sit right before any record, even between member values.
    Bytes b = Bytes().Header().Library(2);
    // The raw bytes are the kinds of both members, primitive then object, followed by a type code
    // for the primitive alone: 8, which is Int32. The object member has no extra information to
    // write.
    b.U8(5).I32(1).Lps("P").I32(2).Lps("n").Lps("o").Raw({0, 2, 8}).I32(2);
    b.I32(41).U8(9).I32(3);
    b.U8(3).I32(3).Lps("P").I32(2).Lps("n").Lps("o").I32(2);
    // The 42 is a bare Int32 without a record in front, readable only with the type borrowed from
    // object 1. After the library record, "o" is an Object member, so its 43 needs a typed record:
    // 8 for the record and 8 for Int32.
    b.I32(42).Library(4, "Other").U8(8).U8(8).I32(43);
    b.U8(3).I32(5).Lps("Q").I32(1).Lps("x").I32(4).U8(10);  // no earlier types: an Object member
    b.End();
    const Document doc = MustRead(b.b);
    const Object* second = doc.Find(3);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Record(), RecordType::ClassWithMembers);
    // The flag tells what the record itself carried, so it stays false even though borrowed types
    // were used to decode the values.
    EXPECT_FALSE(second->Info()->hasTypes);
    EXPECT_EQ(second->Member("n")->AsPrimitive(), Primitive::Int32(42));
    EXPECT_EQ(second->Member("o")->AsPrimitive(), Primitive::Int32(43));
    EXPECT_EQ(*doc.Library(4), "Other");
    const Object* q = doc.Find(5);
    EXPECT_EQ(q->LibraryName(), "Other");
    EXPECT_EQ(q->MemberTypeAt(0).binary, BinaryType::Object);
    EXPECT_TRUE(q->Member("x")->IsNull());
}

TEST(NrbfReader, ArraysInsideArraySlotsKeepTheirOwnElements)
{
    // object[4] { string[3] {"x", null, null} written in place, "y", null, null }: the inner array's
    // elements and null run are read while the outer one is still open.
    Bytes b = Bytes().Header().U8(16).I32(1).I32(4);
    // The inner array takes "x" and a null run of 2, which fills it exactly at 3. Only then may
    // the next record count towards the outer array.
    b.U8(17).I32(2).I32(3).U8(6).I32(3).Lps("x").U8(13).U8(2);
    // The outer array now has one slot taken by the inner array, one by "y" and two by this null
    // run, which makes 4.
    b.U8(6).I32(4).Lps("y").U8(13).U8(2).End();
    const Document doc = MustRead(b.b);
    const Object* outer = doc.Root();
    ASSERT_EQ(outer->Length(), 4u);
    const Value first = outer->Element(0);
    ASSERT_TRUE(first.IsInline());
    const Object* inner = first.AsObject();
    ASSERT_EQ(inner, doc.Find(2));
    ASSERT_EQ(inner->Length(), 3u);
    EXPECT_EQ(*inner->Element(0).AsString(), "x");
    EXPECT_TRUE(inner->Element(1).IsNull());
    EXPECT_TRUE(inner->Element(2).IsNull());
    EXPECT_EQ(*outer->Element(1).AsString(), "y");
    EXPECT_TRUE(outer->Element(2).IsNull());
    EXPECT_TRUE(outer->Element(3).IsNull());
    EXPECT_TRUE(outer->Element(4).IsNull());  // past the end
}

TEST(NrbfReader, CharArraysDecodeSurrogatePairs)
{
    // "A", U+00E9, U+20AC, U+1F600 (a pair): five UTF-16 units.
    Bytes b = Bytes().Header().U8(15).I32(1).I32(5).U8(3);
    // Ten bytes of UTF-8, of 1, 2, 3 and 4 bytes per character, fill five slots because the last
    // character needs two. U+1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
    b.Raw({'A', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80}).End();
    const Document doc = MustRead(b.b);
    const char16_t expected[] = {u'A', 0x00E9, 0x20AC, 0xD83D, 0xDE00};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(doc.Root()->PrimitiveAt(i), Primitive::Char(expected[i])) << i;
    // A pair cannot straddle the declared length.
    Bytes cut = Bytes().Header().U8(15).I32(1).I32(1).U8(3).Raw({0xF0, 0x9F, 0x98, 0x80}).End();
    // The character needs two units and the array declares one, so it must be refused rather than
    // cut in half.
    EXPECT_NE(ReadError(cut.b).find("surrogate pair"), std::string::npos);
}

TEST(NrbfReader, MethodCallRecord)
{
    // ArgsInline | ContextInline | NoReturnValue-style flags; the root is not an object.
    Bytes b = Bytes().Header(0).U8(21).I32(0x2 | 0x20);
    // Each of the three strings is preceded by the code 18 for String, as are the string values in
    // the argument list.
    b.U8(18).Lps("Ping").U8(18).Lps("Svc, Lib").U8(18).Lps("ctx");
    // Three arguments follow: an Int32, a Null, which is its type code with no data after it, and
    // a string.
    b.I32(3).U8(8).I32(7).U8(17).U8(18).Lps("s").End();
    const Document doc = MustRead(b.b);
    // A root id of 0 loads without a root object, unlike the id 7 that names nothing and is
    // refused above. Callers must therefore expect a null root even after a successful read.
    EXPECT_EQ(doc.Root(), nullptr);
    ASSERT_EQ(doc.Messages().size(), 1u);
    const MethodMessage& m = doc.Messages()[0];
    EXPECT_EQ(m.methodName, "Ping");
    EXPECT_EQ(m.typeName, "Svc, Lib");
    EXPECT_EQ(m.callContext, "ctx");
    ASSERT_EQ(m.args.size(), 3u);
    EXPECT_EQ(m.args[0], Primitive::Int32(7));
    // A default-constructed Primitive is what a Null argument compares equal to.
    EXPECT_EQ(m.args[1], Primitive());
    EXPECT_EQ(m.args[2], Primitive::String("s"));
}
