// Record bodies: every length is checked against the bytes still unread before anything is sized
// by it, so a small hostile stream cannot make the reader allocate much.
#include "core/nrbf/Reader.h"

#include <algorithm>
#include <array>

namespace mg::nrbf {

namespace {

// Bounds the length and lower-bound tables of a BinaryArray before they are made: 32 dimensions
// take at most 128 bytes per table.
constexpr int32_t kMaxRank = 32;

// Checks the shape of the text, not its magnitude or precision: one optional leading sign, digits,
// at most one point and nothing else. "-12.50", ".5" and "5." pass; "1e5", "1,5" and " 1" do not.
bool ValidDecimalText(std::string_view s)
{
    if (s.empty() || s.size() > 64)
        return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    bool digit = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digit = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    // A sign or a point alone, such as "+.", gets through the loop, so at least one digit is
    // demanded here.
    return digit;
}

// The element type of each one-dimension array record, shared by every array of that record.
constexpr FieldType Elements(BinaryType binary, PrimitiveType primitive = PrimitiveType::Null)
{
    FieldType t;
    t.binary = binary;
    t.primitive = primitive;
    return t;
}
constexpr FieldType kStringElements = Elements(BinaryType::String);
constexpr FieldType kObjectElements = Elements(BinaryType::Object);
// Indexed by primitive code, 0 to 18. ReadArray uses the code as the index without a bound check
// of its own, so accepting a higher code there would need a larger table.
constexpr auto kPrimitiveElements = [] {
    std::array<FieldType, 19> types{};
    for (size_t i = 0; i < types.size(); ++i)
        types[i] = Elements(BinaryType::Primitive, static_cast<PrimitiveType>(i));
    return types;
}();

}  // namespace

// Picks out the records that define an object with an id of its own; references, nulls, libraries
// and method messages are not among them. ReadObjectRecord sends whatever it does not list to
// ReadClass, so a type added here needs a case there unless it is a class.
bool IsObjectRecord(RecordType type)
{
    switch (type) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembers:
    case RecordType::ClassWithMembers:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return true;
    default: return false;
    }
}

// Any status other than BadPrefix is reported as text running past the end, so this must be called
// after a failed read only.
bool Reader::BadLps(size_t at, detail::ByteCursor::LpsStatus status, const char* what)
{
    if (status == detail::ByteCursor::LpsStatus::BadPrefix)
        return Fail(at, std::string("bad length prefix of ") + what);
    return Fail(at, std::string("string ") + what + " runs past the end of the stream");
}

bool Reader::ReadHeader()
{
    int32_t values[4];
    for (int32_t& v : values)
        if (!ReadI32(v, "the stream header"))
            return false;
    m_Doc.m_RootId = values[0];
    m_Doc.m_HeaderId = values[1];
    m_Doc.m_Major = values[2];
    m_Doc.m_Minor = values[3];
    Note(RecordType::SerializedStreamHeader, 0, values[0]);
    // Position 9 is where the major version begins: one byte of record type, then the root id and
    // the header id at four bytes each.
    if (values[2] != 1 || values[3] != 0)
        return Fail(
            9, "format version " + std::to_string(values[2]) + "." + std::to_string(values[3]) + " (only 1.0 exists)");
    return true;
}

bool Reader::ReadLibrary(size_t offset)
{
    int32_t id = 0;
    std::string_view name;
    if (!ReadI32(id, "a BinaryLibrary record") || !ReadLps(name, "library name"))
        return false;
    if (name.empty())
        return Fail(offset, "library " + std::to_string(id) + " has no name");
    // For an id already present, known points at the name stored earlier. The same name again is
    // accepted; a different one is refused, because class records refer to a library by this id
    // alone.
    auto [known, added] = m_Doc.m_Libraries.Insert(id, name);
    if (!added && *known != name)
        return Fail(offset, "library id " + std::to_string(id) + " declared twice with different names");
    Note(RecordType::BinaryLibrary, offset, id);
    return true;
}

// Works out why the code at this position was refused, and fails in each case. It looks at
// m_Stream directly, so the cursor does not move.
bool Reader::BadPrimitiveCode(size_t at)
{
    if (at >= m_Doc.m_Stream.size())
        return Truncated("a primitive type code");
    const uint8_t b = m_Doc.m_Stream[at];
    if (!IsKnownPrimitiveType(b))
        return Fail(at, "unknown primitive type " + std::to_string(b));
    return Fail(at, std::string("primitive type ") + PrimitiveTypeName(static_cast<PrimitiveType>(b)) +
                        " is only valid in method records");
}

// One UTF-16 unit from 1-3 UTF-8 bytes, or (in char arrays) a surrogate pair from 4 bytes.
bool Reader::ReadChar(char16_t* units, int& count, bool allowPair)
{
    const size_t at = m_In.Offset();
    uint8_t b0 = 0;
    if (!m_In.ReadU8(b0))
        return Truncated("a Char");
    int extra = 0;
    uint32_t cp = 0, min = 0;
    // The lead byte gives the number of continuation bytes, the first payload bits and the
    // smallest code point allowed for that length. C0 and C1 are refused outright, as they could
    // only start an overlong form.
    if (b0 < 0x80) {
        cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4 && allowPair) {
        // Without allowPair a four-byte character is refused, because its two UTF-16 units do not
        // fit in a single Char value.
        extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
        return Fail(at, "a Char that is not valid UTF-8");
    }
    for (int i = 0; i < extra; ++i) {
        uint8_t b = 0;
        if (!m_In.ReadU8(b))
            return Truncated("a Char");
        if ((b & 0xC0) != 0x80)
            return Fail(at, "a Char that is not valid UTF-8");
        // Each continuation byte adds six bits. For E2 82 AC, cp goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Refuses what the byte patterns alone let through: overlong forms (E0 80 80 gives 0, below
    // the minimum of 0x800), values past the Unicode limit (F4 90 80 80 gives 0x110000) and
    // surrogates written as three bytes.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return Fail(at, "a Char that is not valid UTF-8");
    if (cp >= 0x10000) {
        // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
        // 0x200, give 0xDE00.
        cp -= 0x10000;
        units[0] = static_cast<char16_t>(0xD800 + (cp >> 10));
        units[1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        count = 2;
    } else {
        units[0] = static_cast<char16_t>(cp);
        count = 1;
    }
    return true;
}

// Char, Decimal, and in method records String and Null.
bool Reader::ReadTextOrChar(PrimitiveType type, Value& out)
{
    out.m_Kind = Value::Kind::Primitive;
    out.m_Type = type;
    const size_t at = m_In.Offset();
    switch (type) {
    case PrimitiveType::Char: {
        char16_t units[2];
        int count = 0;
        if (!ReadChar(units, count, false))
            return false;
        out.m_Bits = units[0];
        return true;
    }
    case PrimitiveType::Decimal:
    case PrimitiveType::String: {
        std::string_view text;
        if (!ReadLps(text, type == PrimitiveType::Decimal ? "of a Decimal" : "value"))
            return false;
        if (type == PrimitiveType::Decimal && !ValidDecimalText(text))
            return Fail(at, "Decimal \"" + std::string(text.substr(0, 40)) + "\" is not a number");
        // Text is held as pointer and length, with m_Id doing duty as the length; ReadRawElements
        // relies on this when it rebuilds each Decimal. The characters are not copied here, so the
        // storage behind the view must outlive the Value.
        out.m_Text = text.data();
        out.m_Id = static_cast<int32_t>(text.size());
        return true;
    }
    default: out.m_Bits = 0; return true;  // Null
    }
}

// Goes through the Value overload and converts, so both forms accept the same input. On failure
// out is left untouched.
bool Reader::ReadPrimitive(PrimitiveType type, Primitive& out)
{
    Value v;
    if (!ReadPrimitive(type, v))
        return false;
    out = v.AsPrimitive();
    return true;
}

// Reads what belongs to a kind beyond its kind byte. Strings, objects and arrays of them carry
// nothing more, so they succeed without consuming anything.
bool Reader::ReadAdditionalInfo(FieldType& type)
{
    switch (type.binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return ReadPrimitiveCode(type.primitive, false);
    case BinaryType::SystemClass: return ReadLps(type.className, "class name");
    case BinaryType::Class:
        return ReadLps(type.className, "class name") && ReadI32(type.libraryId, "a class type's library id");
    default: return true;
    }
}

// Takes two passes because the stream holds all the kind bytes first and the additional info after
// them, in the same order. For an Int32 member followed by a class member that is both kinds, then
// the Int32 code, then the class name and library id.
bool Reader::ReadMemberTypeInfo(std::span<FieldType> types)
{
    for (FieldType& t : types) {
        const size_t at = m_In.Offset();
        uint8_t b = 0;
        if (!m_In.ReadU8(b))
            return Truncated("member types");
        if (b > 7)
            return Fail(at, "unknown member kind " + std::to_string(b));
        t.binary = static_cast<BinaryType>(b);
    }
    for (FieldType& t : types)
        if (!ReadAdditionalInfo(t))
            return false;
    return true;
}

// Null means that the id was already taken and the failure has been reported, so the caller just
// returns. The object itself belongs to the arena.
Object* Reader::NewObject(ObjectKind kind, RecordType record, int32_t id, size_t offset)
{
    Object* object = m_Doc.m_Arena.Make<Object>();
    object->m_Kind = kind;
    object->m_Record = record;
    object->m_Id = id;
    object->m_Offset = offset;
    return AddObject(object) ? object : nullptr;
}

// Ids are checked as objects arrive: the later of two records with one id is refused.
bool Reader::AddObject(Object* object)
{
    if (!m_Doc.m_ById.Insert(object->m_Id, object).second)
        return Fail(object->m_Offset, "object id " + std::to_string(object->m_Id) + " is used twice");
    // Kept besides the id map because this list preserves the order in which objects were added.
    m_Doc.m_Objects.push_back(object);
    return true;
}

Object* Reader::ReadObjectRecord(RecordType record, size_t offset)
{
    switch (record) {
    case RecordType::BinaryObjectString: return ReadString(offset);
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: return ReadArray(record, offset);
    default: return ReadClass(record, offset);
    }
}

// Reads the record up to its member values and reserves the slots for them; the values themselves
// are not read here. Null means that the failure has been reported.
Object* Reader::ReadClass(RecordType record, size_t offset)
{
    int32_t id = 0;
    if (!ReadI32(id, record))
        return nullptr;
    const ClassInfo* info = nullptr;
    int32_t metadataId = 0;
    if (record == RecordType::ClassWithId) {
        if (!ReadI32(metadataId, "a ClassWithId record"))
            return nullptr;
        // A ClassWithId record has no layout of its own: it names the object id of an earlier
        // class record and shares that ClassInfo, so the declaration must come first in the
        // stream.
        const ClassInfo* const* known = m_Metadata.Find(metadataId);
        if (!known) {
            Fail(offset, "ClassWithId " + std::to_string(id) + " refers to metadata " + std::to_string(metadataId) +
                             ", which no earlier class record declared");
            return nullptr;
        }
        info = *known;
    } else if (!(info = ReadClassInfo(record, id, offset))) {
        return nullptr;
    }
    // Every member takes at least one byte, which bounds what a small hostile stream can allocate.
    const size_t members = info->memberNames.size();
    // ReadClassInfo tested the count where the class was declared, but a ClassWithId can come much
    // later. A layout of 100 members is refused when 60 bytes are left at this point.
    if (members > m_In.Left()) {
        Fail(offset, "class " + std::string(info->name) + " has more members than bytes left");
        return nullptr;
    }
    Object* object = NewObject(ObjectKind::Class, record, id, offset);
    if (!object)
        return nullptr;
    // Registered after NewObject has found the id unused, so a refused duplicate cannot disturb
    // the layout of the earlier class.
    if (record != RecordType::ClassWithId)
        m_Metadata.Insert(id, info);
    object->m_Info = info;
    object->m_Values = m_Doc.m_Arena.Make<Value>(members);
    object->m_ValueCount = members;
    Note(record, offset, id, metadataId, object);
    return object;
}

// Reads a layout in stream order: name, member count, member names, types if the record has them,
// and a library id unless it is a system class. It is listed in m_Classes only once all of that
// has succeeded.
ClassInfo* Reader::ReadClassInfo(RecordType record, int32_t id, size_t offset)
{
    detail::Arena& arena = m_Doc.m_Arena;
    ClassInfo& ci = *arena.Make<ClassInfo>();
    ci.metadataId = id;
    ci.system = record == RecordType::SystemClassWithMembers || record == RecordType::SystemClassWithMembersAndTypes;
    ci.hasTypes =
        record == RecordType::ClassWithMembersAndTypes || record == RecordType::SystemClassWithMembersAndTypes;
    int32_t count = 0;
    if (!ReadLps(ci.name, "class name") || !ReadI32(count, "a member count"))
        return nullptr;
    // Each name needs at least one byte for its length prefix, so the bytes left bound the count
    // before the name table is made. Five members with four bytes left fail here.
    if (count < 0 || static_cast<size_t>(count) > m_In.Left()) {
        Fail(offset, "class " + std::string(ci.name) + " claims " + std::to_string(count) + " members");
        return nullptr;
    }
    const auto n = static_cast<size_t>(count);
    std::string_view* names = arena.Make<std::string_view>(n);
    for (size_t i = 0; i < n; ++i)
        if (!ReadLps(names[i], "member name"))
            return nullptr;
    ci.memberNames = {names, n};
    if (n > 1) {
        // Sorting a copy keeps memberNames in declared order, which the member types follow
        // position by position. "b", "aa", "b" sorts to "b", "b", "aa", and adjacent_find reports
        // the repeat.
        std::string_view* sorted = arena.Make<std::string_view>(n);
        std::copy(names, names + n, sorted);
        // Only equal names need to meet: lengths first spares most comparisons of the text.
        std::sort(sorted, sorted + n, [](std::string_view a, std::string_view b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        ci.repeatsNames = std::adjacent_find(sorted, sorted + n) != sorted + n;
    }
    FieldType* types = arena.Make<FieldType>(n);
    ci.memberTypes = {types, n};
    if (ci.hasTypes) {
        if (!ReadMemberTypeInfo({types, n}))
            return nullptr;
    } else {
        BorrowTypes(ci, {types, n});
    }
    if (!ci.system && !ReadI32(ci.libraryId, "a class record's library id"))
        return nullptr;
    // The two lists grow together, so one index leads to a class in the first and to its types in
    // the second.
    m_Doc.m_Classes.push_back(&ci);
    m_ClassTypes.push_back(types);
    return &ci;
}

// Types known out of band: borrow them from an earlier typed record of the same class, else every
// member is an Object.
void Reader::BorrowTypes(ClassInfo& info, std::span<FieldType> types)
{
    // The first typed record with the same name and the same member names in the same order wins.
    // Without a match the types stay as they were made.
    for (const ClassInfo* earlier : m_Doc.m_Classes)
        if (earlier->hasTypes && earlier->name == info.name &&
            std::ranges::equal(earlier->memberNames, info.memberNames)) {
            std::ranges::copy(earlier->memberTypes, types.begin());
            return;
        }
}

Object* Reader::ReadString(size_t offset)
{
    int32_t id = 0;
    std::string_view text;
    if (!ReadI32(id, "a BinaryObjectString record") || !ReadLps(text, "value"))
        return nullptr;
    Object* object = NewObject(ObjectKind::String, RecordType::BinaryObjectString, id, offset);
    if (!object)
        return nullptr;
    object->m_Text = text;
    Note(RecordType::BinaryObjectString, offset, id, 0, object);
    return object;
}

// A BinaryArray's shape and element type, after its id.
bool Reader::ReadArrayShape(Object& array, size_t offset)
{
    const size_t shapeAt = m_In.Offset();
    uint8_t shape = 0;
    if (!m_In.ReadU8(shape))
        return Truncated("a BinaryArray record");
    if (shape > 5)
        return Fail(shapeAt, "unknown array shape " + std::to_string(shape));
    array.m_ArrayType = static_cast<BinaryArrayType>(shape);
    int32_t rank = 0;
    if (!ReadI32(rank, "a BinaryArray record"))
        return false;
    // Tested before the cast to size_t, where a negative rank would turn into a huge size.
    if (rank < 1 || rank > kMaxRank)
        return Fail(offset, "array " + std::to_string(array.m_Id) + " has rank " + std::to_string(rank));
    const auto dimensions = static_cast<size_t>(rank);
    int32_t* lengths = m_Doc.m_Arena.Make<int32_t>(dimensions);
    for (size_t i = 0; i < dimensions; ++i)
        if (!ReadI32(lengths[i], "array lengths"))
            return false;
    array.m_Lengths = {lengths, dimensions};
    // Only the offset shapes carry lower bounds; reading them for another shape would swallow the
    // element kind and what follows. The bounds play no part in the element count.
    if (array.m_ArrayType == BinaryArrayType::SingleOffset || array.m_ArrayType == BinaryArrayType::JaggedOffset ||
        array.m_ArrayType == BinaryArrayType::RectangularOffset) {
        int32_t* bounds = m_Doc.m_Arena.Make<int32_t>(dimensions);
        for (size_t i = 0; i < dimensions; ++i)
            if (!ReadI32(bounds[i], "array lower bounds"))
                return false;
        array.m_LowerBounds = {bounds, dimensions};
    }
    const size_t typeAt = m_In.Offset();
    uint8_t kind = 0;
    if (!m_In.ReadU8(kind))
        return Truncated("a BinaryArray record");
    if (kind > 7)
        return Fail(typeAt, "unknown element kind " + std::to_string(kind));
    FieldType* element = m_Doc.m_Arena.Make<FieldType>();
    element->binary = static_cast<BinaryType>(kind);
    array.m_ElementType = element;
    // Recorded before ReadAdditionalInfo fills in the class name and library id. The pointer still
    // leads to them later, because that call writes to the same arena object.
    if (element->binary == BinaryType::Class)
        m_ClassElements.emplace_back(element, &array);
    return ReadAdditionalInfo(*element);
}

Object* Reader::ReadArray(RecordType record, size_t offset)
{
    int32_t id = 0;
    if (!ReadI32(id, record))
        return nullptr;
    // Made now, but part of the document only once its shape checks out.
    Object* object = m_Doc.m_Arena.Make<Object>();
    object->m_Kind = ObjectKind::Array;
    object->m_Record = record;
    object->m_Id = id;
    object->m_Offset = offset;
    if (record == RecordType::BinaryArray) {
        if (!ReadArrayShape(*object, offset))
            return nullptr;
    } else {
        if (!ReadI32(object->m_SingleLength, record))
            return nullptr;
        // The span points into the object itself, so the Object must stay where the arena put it:
        // the lengths of a copy would still refer to the original.
        object->m_Lengths = {&object->m_SingleLength, 1};
        if (record == RecordType::ArraySinglePrimitive) {
            PrimitiveType code{};
            if (!ReadPrimitiveCode(code, false))
                return nullptr;
            object->m_ElementType = &kPrimitiveElements[static_cast<size_t>(code)];
        } else {
            object->m_ElementType = record == RecordType::ArraySingleString ? &kStringElements : &kObjectElements;
        }
    }
    int64_t total = 1;
    // Each factor and the running total are at most INT32_MAX, so the 64-bit product cannot
    // overflow before it is tested. 3 by 4 gives 12; 65536 by 65536 gives 2^32 and is refused. A
    // zero makes the total zero, yet later dimensions are still tested for a negative length.
    for (int32_t n : object->m_Lengths) {
        if (n < 0) {
            Fail(offset, "array " + std::to_string(id) + " has length " + std::to_string(n));
            return nullptr;
        }
        total *= n;
        if (total > INT32_MAX) {
            Fail(offset, "array " + std::to_string(id) + " has more than 2^31 elements");
            return nullptr;
        }
    }
    object->m_Length = static_cast<size_t>(total);
    if (!AddObject(object))
        return nullptr;
    Note(record, offset, id, 0, object);
    // Raw elements are consumed as part of this record. Nothing has been sized by m_Length so far;
    // ReadRawElements tests it against the bytes left first.
    if (object->HasRawElements() && !ReadRawElements(*object))
        return nullptr;
    return object;
}

// Fixed-size values are kept as a view of their bytes, decimals become a table of text views, and
// characters are converted to UTF-16.
bool Reader::ReadRawElements(Object& array)
{
    const PrimitiveType type = array.ElementType().primitive;
    const size_t n = array.m_Length;
    const size_t start = m_In.Offset();
    const int size = FixedPrimitiveSize(type);
    const auto pastEnd = [&] {
        return Fail(array.m_Offset, "array " + std::to_string(array.m_Id) + " of " + std::to_string(n) + " " +
                                        PrimitiveTypeName(type) + " runs past the end of the stream");
    };
    if (size > 0) {
        // Dividing the bytes left avoids an overflow in n times size. With 22 bytes left and
        // four-byte elements, n may be at most 5.
        if (n > m_In.Left() / static_cast<size_t>(size))
            return pastEnd();
        std::span<const uint8_t> raw;
        m_In.ReadBytes(n * static_cast<size_t>(size), raw);
        array.m_Raw = raw;
        return true;
    }
    // Variable-size elements take at least one byte each.
    if (n > m_In.Left())
        return pastEnd();
    if (type == PrimitiveType::Decimal) {
        std::string_view* decimals = m_Doc.m_Arena.Make<std::string_view>(n);
        for (size_t i = 0; i < n; ++i) {
            Value v;
            if (!ReadPrimitive(type, v))
                return false;
            decimals[i] = {v.m_Text, static_cast<size_t>(v.m_Id)};
        }
        array.m_Decimals = decimals;
        return true;
    }
    // Char: the elements are one UTF-8 text of n UTF-16 units.
    uint8_t* units16 = m_Doc.m_Arena.Make<uint8_t>(2 * n);
    // A character of one to three bytes yields one unit and one of four bytes yields two, so n
    // units need at least n bytes and the test above holds for text too. The index advances by the
    // units produced.
    for (size_t i = 0; i < n;) {
        char16_t units[2];
        int count = 0;
        if (!ReadChar(units, count, true))
            return false;
        // The length counts UTF-16 units, so a pair needs two free slots: with n = 3, a pair
        // starting at i = 2 would write past the buffer.
        if (i + static_cast<size_t>(count) > n)
            return Fail(start, "a surrogate pair runs past the end of char array " + std::to_string(array.m_Id));
        for (int k = 0; k < count; ++k) {
            // Units are stored low byte first whatever the platform: 0x20AC becomes AC 20.
            units16[2 * (i + static_cast<size_t>(k))] = static_cast<uint8_t>(units[k] & 0xFF);
            units16[2 * (i + static_cast<size_t>(k)) + 1] = static_cast<uint8_t>(units[k] >> 8);
        }
        i += static_cast<size_t>(count);
    }
    array.m_Raw = {units16, 2 * n};
    return true;
}

// The parts come in a fixed order: the names of a call or the return value of a return, then the
// call context, then the arguments. The flags say which optional parts are present, so misjudging
// one would shift everything after it. The message is built locally and appended only when
// complete.
bool Reader::ReadMethod(RecordType record, size_t offset)
{
    MethodMessage m;
    m.type = record;
    m.offset = offset;
    if (!ReadI32(m.flags, record))
        return false;
    auto readStringWithCode = [&](std::string& out) {
        std::string_view text;
        PrimitiveType code{};
        const size_t at = m_In.Offset();
        if (!ReadPrimitiveCode(code, true))
            return false;
        if (code != PrimitiveType::String)
            return Fail(at, "a method record's name is not a string");
        if (!ReadLps(text, "value"))
            return false;
        out = text;
        return true;
    };
    constexpr int32_t kArgsInline = 0x2, kContextInline = 0x20, kReturnValueInline = 0x800;
    if (record == RecordType::MethodCall) {
        if (!readStringWithCode(m.methodName) || !readStringWithCode(m.typeName))
            return false;
    } else if (m.flags & kReturnValueInline) {
        PrimitiveType code{};
        if (!ReadPrimitiveCode(code, true) || !ReadPrimitive(code, m.returnValue))
            return false;
        m.hasReturnValue = true;
    }
    if (m.flags & kContextInline) {
        if (!readStringWithCode(m.callContext))
            return false;
        m.hasCallContext = true;
    }
    if (m.flags & kArgsInline) {
        int32_t count = 0;
        if (!ReadI32(count, "method arguments"))
            return false;
        // Each argument takes at least the byte of its type code, which bounds the resize below.
        if (count < 0 || static_cast<size_t>(count) > m_In.Left())
            return Fail(offset, "a method record claims " + std::to_string(count) + " arguments");
        m.args.resize(static_cast<size_t>(count));
        for (Primitive& arg : m.args) {
            PrimitiveType code{};
            if (!ReadPrimitiveCode(code, true) || !ReadPrimitive(code, arg))
                return false;
        }
        // Set even for a count of zero, which keeps an empty inline list distinct from no list.
        m.hasArgs = true;
    }
    m_Doc.m_Messages.push_back(std::move(m));
    Note(record, offset, 0, m_Doc.m_Messages.back().flags);
    return true;
}

// The short form holds its count in one byte, so it covers 1 to 255 nulls; the other form uses a
// signed 32-bit integer. Zero is refused in both. Whether the run fits the slots still to be
// filled is not tested here.
bool Reader::ReadNullRun(RecordType record, size_t offset, int32_t& count)
{
    if (record == RecordType::ObjectNullMultiple256) {
        uint8_t n = 0;
        if (!m_In.ReadU8(n))
            return Truncated("a null run");
        count = n;
    } else if (!ReadI32(count, "a null run")) {
        return false;
    }
    if (count <= 0)
        return Fail(offset, "a null run of " + std::to_string(count));
    Note(record, offset, 0, count);
    return true;
}

}  // namespace mg::nrbf
