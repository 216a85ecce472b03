/*
 * Turns record, kind and primitive codes into names, and builds, compares and describes primitive
 * values and member types. A Primitive holds its type, 64 bits and, for Decimal and String, shared
 * text: the factories pack a value into that form, and the accessors and Describe unpack it
 * according to the type. A MemberType pairs a kind with the details that kind needs, and its
 * comparison looks at those details alone. The name functions feed the descriptions, so a changed
 * name also changes what Describe and DescribeType return.
 */
#include "core/nrbf/Types.h"

#include <bit>
#include <cstring>

namespace mg::nrbf {

// A value outside the enumeration, such as one cast from a raw byte, falls out of the switch to
// the last line. There is no default case, so compilers that check enum switches can point out a
// missing enumerator.
const char* RecordTypeName(RecordType type)
{
    switch (type) {
    case RecordType::SerializedStreamHeader: return "SerializedStreamHeader";
    case RecordType::ClassWithId: return "ClassWithId";
    case RecordType::SystemClassWithMembers: return "SystemClassWithMembers";
    case RecordType::ClassWithMembers: return "ClassWithMembers";
    case RecordType::SystemClassWithMembersAndTypes: return "SystemClassWithMembersAndTypes";
    case RecordType::ClassWithMembersAndTypes: return "ClassWithMembersAndTypes";
    case RecordType::BinaryObjectString: return "BinaryObjectString";
    case RecordType::BinaryArray: return "BinaryArray";
    case RecordType::MemberPrimitiveTyped: return "MemberPrimitiveTyped";
    case RecordType::MemberReference: return "MemberReference";
    case RecordType::ObjectNull: return "ObjectNull";
    case RecordType::MessageEnd: return "MessageEnd";
    case RecordType::BinaryLibrary: return "BinaryLibrary";
    case RecordType::ObjectNullMultiple256: return "ObjectNullMultiple256";
    case RecordType::ObjectNullMultiple: return "ObjectNullMultiple";
    case RecordType::ArraySinglePrimitive: return "ArraySinglePrimitive";
    case RecordType::ArraySingleObject: return "ArraySingleObject";
    case RecordType::ArraySingleString: return "ArraySingleString";
    case RecordType::MethodCall: return "MethodCall";
    case RecordType::MethodReturn: return "MethodReturn";
    }
    return "unknown record";
}

const char* BinaryTypeName(BinaryType type)
{
    switch (type) {
    case BinaryType::Primitive: return "Primitive";
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass: return "SystemClass";
    case BinaryType::Class: return "Class";
    case BinaryType::ObjectArray: return "ObjectArray";
    case BinaryType::StringArray: return "StringArray";
    case BinaryType::PrimitiveArray: return "PrimitiveArray";
    }
    return "unknown kind";
}

// The result is a string literal, so it needs no freeing and stays valid. Describe puts it in
// front of the value.
const char* PrimitiveTypeName(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    case PrimitiveType::Null: return "Null";
    case PrimitiveType::String: return "String";
    }
    return "unknown primitive";
}

Primitive Primitive::Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u}; }
Primitive Primitive::Byte(uint8_t v) { return {PrimitiveType::Byte, v}; }
Primitive Primitive::Char(char16_t v) { return {PrimitiveType::Char, v}; }
// The text is immutable and shared, so copying a Primitive copies a pointer and no copy can alter
// the text of another. It is stored as given; ValidDecimalText is not applied here.
Primitive Primitive::Decimal(std::string text)
{
    Primitive p(PrimitiveType::Decimal, 0);
    p.m_Text = std::make_shared<const std::string>(std::move(text));
    return p;
}
// Keeps the exact bit pattern. Equality compares these bits, so 0.0 and -0.0 differ, while a NaN
// equals another with the same bits.
Primitive Primitive::Double(double v) { return {PrimitiveType::Double, std::bit_cast<uint64_t>(v)}; }
// Signed values pass through the unsigned type of their own width, which leaves the upper bits
// zero: -1 is stored as 0xFFFF, not as 64 set bits. The same number thus has one representation,
// as operator== needs.
Primitive Primitive::Int16(int16_t v) { return {PrimitiveType::Int16, static_cast<uint16_t>(v)}; }
Primitive Primitive::Int32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v)}; }
Primitive Primitive::Int64(int64_t v) { return {PrimitiveType::Int64, static_cast<uint64_t>(v)}; }
Primitive Primitive::SByte(int8_t v) { return {PrimitiveType::SByte, static_cast<uint8_t>(v)}; }
Primitive Primitive::Single(float v) { return {PrimitiveType::Single, std::bit_cast<uint32_t>(v)}; }
Primitive Primitive::TimeSpan(int64_t ticks) { return {PrimitiveType::TimeSpan, static_cast<uint64_t>(ticks)}; }
// Ticks take the low 62 bits and the kind the top two: 5 ticks with kind 1 give
// 0x4000000000000005. Higher bits of either argument are masked off, so negative ticks lose their
// top two bits and cannot spill into the kind.
Primitive Primitive::DateTime(int64_t ticks, int kind)
{
    const uint64_t bits =
        (static_cast<uint64_t>(ticks) & 0x3FFFFFFFFFFFFFFFull) | (static_cast<uint64_t>(kind & 3) << 62);
    return {PrimitiveType::DateTime, bits};
}
// Takes the packed 64 bits as they are, with no masking of ticks or kind.
Primitive Primitive::DateTimeRaw(uint64_t bits) { return {PrimitiveType::DateTime, bits}; }
Primitive Primitive::UInt16(uint16_t v) { return {PrimitiveType::UInt16, v}; }
Primitive Primitive::UInt32(uint32_t v) { return {PrimitiveType::UInt32, v}; }
Primitive Primitive::UInt64(uint64_t v) { return {PrimitiveType::UInt64, v}; }
Primitive Primitive::String(std::string text)
{
    Primitive p(PrimitiveType::String, 0);
    p.m_Text = std::make_shared<const std::string>(std::move(text));
    return p;
}

// Without text this returns a shared empty string, so callers need no null test. Otherwise the
// reference lasts as long as some Primitive still holds the text.
const std::string& Primitive::Text() const
{
    static const std::string kNone;
    return m_Text ? *m_Text : kNone;
}

// Compares contents rather than pointers, so texts built separately can be equal. Nothing is
// converted: Int32 5 differs from Int64 5, and Decimal "1.0" from "1.00".
bool Primitive::operator==(const Primitive& other) const
{
    return m_Type == other.m_Type && m_Bits == other.m_Bits && Text() == other.Text();
}

double Primitive::AsDouble() const { return std::bit_cast<double>(m_Bits); }
// bit_cast needs operands of equal size, so the upper half, which Single left zero, is dropped
// first. The type is not checked here or in AsDouble; asking for the wrong one reinterprets
// unrelated bits.
float Primitive::AsSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(m_Bits)); }

// Gives the type name, a space and the value, as in "Int32 -1". Floating-point values go through
// std::to_string with six decimals, so 0.1 reads "0.100000" and distinct small values can look
// alike; use operator== to compare.
std::string Primitive::Describe() const
{
    std::string out = PrimitiveTypeName(m_Type);
    out += ' ';
    switch (m_Type) {
    case PrimitiveType::Boolean: out += AsBoolean() ? "true" : "false"; break;
    case PrimitiveType::Byte: out += std::to_string(AsByte()); break;
    case PrimitiveType::Char: out += "U+" + std::to_string(static_cast<unsigned>(AsChar())); break;
    case PrimitiveType::Decimal:
    case PrimitiveType::String: out += Text(); break;
    case PrimitiveType::Double: out += std::to_string(AsDouble()); break;
    case PrimitiveType::Int16: out += std::to_string(AsInt16()); break;
    case PrimitiveType::Int32: out += std::to_string(AsInt32()); break;
    case PrimitiveType::Int64:
    case PrimitiveType::TimeSpan: out += std::to_string(AsInt64()); break;
    case PrimitiveType::SByte: out += std::to_string(AsSByte()); break;
    case PrimitiveType::Single: out += std::to_string(AsSingle()); break;
    case PrimitiveType::DateTime:
        out += std::to_string(DateTimeTicks()) + "/" + std::to_string(DateTimeKindBits());
        break;
    case PrimitiveType::UInt16: out += std::to_string(AsUInt16()); break;
    case PrimitiveType::UInt32: out += std::to_string(AsUInt32()); break;
    case PrimitiveType::UInt64: out += std::to_string(AsUInt64()); break;
    // There is no value to show, so the space added above is taken off again.
    case PrimitiveType::Null: out.pop_back(); break;
    }
    return out;
}

MemberType MemberType::OfPrimitive(PrimitiveType type)
{
    MemberType t;
    t.binary = BinaryType::Primitive;
    t.primitive = type;
    return t;
}

MemberType MemberType::OfPrimitiveArray(PrimitiveType type)
{
    MemberType t;
    t.binary = BinaryType::PrimitiveArray;
    t.primitive = type;
    return t;
}

MemberType MemberType::OfString()
{
    MemberType t;
    t.binary = BinaryType::String;
    return t;
}

// Relies on a default-made MemberType being of kind Object; changing that default would change
// this result.
MemberType MemberType::OfObject() { return {}; }

MemberType MemberType::OfSystemClass(std::string name)
{
    MemberType t;
    t.binary = BinaryType::SystemClass;
    t.className = std::move(name);
    return t;
}

// Holds the library by name, whereas the reader's FieldType holds a numeric id that has meaning
// only within its stream.
MemberType MemberType::OfClass(std::string name, std::string library)
{
    MemberType t;
    t.binary = BinaryType::Class;
    t.className = std::move(name);
    t.library = std::move(library);
    return t;
}

// Adds just the details the kind uses, as in "Primitive Int32" or "Class A (B)" for class A from
// library B. Arguments that do not apply are ignored.
std::string DescribeType(BinaryType binary, PrimitiveType primitive, std::string_view className,
                         std::string_view library)
{
    std::string out = BinaryTypeName(binary);
    switch (binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
        out += ' ';
        out += PrimitiveTypeName(primitive);
        break;
    case BinaryType::SystemClass: out.append(" ").append(className); break;
    case BinaryType::Class: out.append(" ").append(className).append(" (").append(library).append(")"); break;
    default: break;
    }
    return out;
}

// Fields that the kind does not use are left out, so two String types are the same even if their
// className differs.
bool MemberType::SameAs(const MemberType& other) const
{
    if (binary != other.binary)
        return false;
    switch (binary) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: return primitive == other.primitive;
    case BinaryType::SystemClass: return className == other.className;
    case BinaryType::Class: return className == other.className && library == other.library;
    default: return true;
    }
}

}  // namespace mg::nrbf
