#pragma once
// The vocabulary of an MS-NRBF stream (.NET binary serialization): record kinds, member kinds,
// primitive values. Shared by the reader (Document.h) and the writer (Graph.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace mg::nrbf {

// The first byte of every record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member or array element is typed.
enum class BinaryType : uint8_t {
    Primitive = 0,  // + PrimitiveType; the value is raw bytes, no record
    String = 1,
    Object = 2,
    SystemClass = 3,  // + type name (system library)
    Class = 4,        // + type name and library
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,  // + PrimitiveType of the elements
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,    // method records only
    String = 18,  // method records only
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// DateTime kind, the top two bits of the stored value. 3 is a local time in an ambiguous DST hour.
namespace DateKind {
constexpr int kUnspecified = 0;
constexpr int kUtc = 1;
constexpr int kLocal = 2;
constexpr int kLocalAmbiguous = 3;
}  // namespace DateKind

const char* RecordTypeName(RecordType type);  // "ClassWithId"; "record 99" style for unknown
const char* BinaryTypeName(BinaryType type);
const char* PrimitiveTypeName(PrimitiveType type);  // "Int32", ...
constexpr bool IsKnownRecordType(uint8_t value) { return value <= 17 || value == 21 || value == 22; }
// 1..18 except 4.
constexpr bool IsKnownPrimitiveType(uint8_t value) { return value >= 1 && value <= 18 && value != 4; }
// The ones a member or array may hold (not Null or String).
constexpr bool IsBoxablePrimitive(PrimitiveType type)
{
    return IsKnownPrimitiveType(static_cast<uint8_t>(type)) && type != PrimitiveType::Null &&
           type != PrimitiveType::String;
}
// Bytes on the wire of a fixed-size primitive; 0 for Char, Decimal, Null and String.
constexpr int FixedPrimitiveSize(PrimitiveType type)
{
    switch (type) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Double:
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    default: return 0;
    }
}

// One primitive value. Numbers keep their exact bits (floats included), so values compare and
// round-trip bit for bit. Decimal keeps its invariant-culture text; Char is one UTF-16 code unit.
class Primitive {
public:
    Primitive() = default;  // the Null primitive

    static Primitive Boolean(bool v);
    static Primitive Byte(uint8_t v);
    static Primitive Char(char16_t v);
    static Primitive Decimal(std::string text);
    static Primitive Double(double v);
    static Primitive Int16(int16_t v);
    static Primitive Int32(int32_t v);
    static Primitive Int64(int64_t v);
    static Primitive SByte(int8_t v);
    static Primitive Single(float v);
    static Primitive TimeSpan(int64_t ticks);
    static Primitive DateTime(int64_t ticks, int kind);  // ticks: low 62 bits; kind 0..3
    static Primitive DateTimeRaw(uint64_t bits);
    static Primitive UInt16(uint16_t v);
    static Primitive UInt32(uint32_t v);
    static Primitive UInt64(uint64_t v);
    static Primitive String(std::string text);
    // Any fixed-size type from its raw little-endian bits (zero-extended).
    static Primitive FromBits(PrimitiveType type, uint64_t bits)
    {
        const int size = type == PrimitiveType::Char ? 2 : FixedPrimitiveSize(type);
        if (size > 0 && size < 8)
            bits &= (uint64_t{1} << (8 * size)) - 1;
        if (type == PrimitiveType::Boolean)
            bits = bits != 0;
        return {type, bits};
    }

    PrimitiveType Type() const { return m_Type; }
    bool Is(PrimitiveType type) const { return m_Type == type; }
    uint64_t Bits() const { return m_Bits; }
    const std::string& Text() const;  // Decimal and String

    // Reinterpret the stored bits; check Type() first.
    bool AsBoolean() const { return m_Bits != 0; }
    uint8_t AsByte() const { return static_cast<uint8_t>(m_Bits); }
    char16_t AsChar() const { return static_cast<char16_t>(m_Bits); }
    double AsDouble() const;
    int16_t AsInt16() const { return static_cast<int16_t>(m_Bits); }
    int32_t AsInt32() const { return static_cast<int32_t>(m_Bits); }
    int64_t AsInt64() const { return static_cast<int64_t>(m_Bits); }
    int8_t AsSByte() const { return static_cast<int8_t>(m_Bits); }
    float AsSingle() const;
    int64_t AsTimeSpan() const { return static_cast<int64_t>(m_Bits); }
    int64_t DateTimeTicks() const { return static_cast<int64_t>(m_Bits & 0x3FFFFFFFFFFFFFFFull); }
    int DateTimeKindBits() const { return static_cast<int>(m_Bits >> 62); }
    uint16_t AsUInt16() const { return static_cast<uint16_t>(m_Bits); }
    uint32_t AsUInt32() const { return static_cast<uint32_t>(m_Bits); }
    uint64_t AsUInt64() const { return m_Bits; }

    // "Int32 5", "Boolean true", "DateTime 1010101010/2": for messages and dumps.
    std::string Describe() const;

    bool operator==(const Primitive& other) const;

private:
    Primitive(PrimitiveType type, uint64_t bits) : m_Type(type), m_Bits(bits) {}
    PrimitiveType m_Type = PrimitiveType::Null;
    uint64_t m_Bits = 0;
    // Decimal and String only, shared when copied: a number stays small and cheap to copy, which
    // matters in arrays of thousands.
    std::shared_ptr<const std::string> m_Text;
};

// "Primitive Int32", "Class Player[] (lib)": a member type for messages.
std::string DescribeType(BinaryType binary, PrimitiveType primitive, std::string_view className,
                         std::string_view library);

// The declared kind of a member or of an array's elements.
struct MemberType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    std::string library;                            // Class: full assembly name
    int32_t libraryId = 0;                          // Class, as read (the writer assigns its own)

    static MemberType OfPrimitive(PrimitiveType type);
    static MemberType OfPrimitiveArray(PrimitiveType type);
    static MemberType OfString();
    static MemberType OfObject();
    static MemberType OfSystemClass(std::string name);
    static MemberType OfClass(std::string name, std::string library);

    std::string Describe() const { return DescribeType(binary, primitive, className, library); }
    // Same kind, primitive, class name and library name (ids are not compared).
    bool SameAs(const MemberType& other) const;
};

}  // namespace mg::nrbf
