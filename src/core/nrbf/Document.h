#pragma once
// Reading an MS-NRBF stream: Read() parses the bytes into a Document (every record in stream order
// plus the object graph with references resolved). It never throws and never trusts the input:
// anything malformed or hostile is refused with a reason that names the byte offset.
#include "core/nrbf/Arena.h"
#include "core/nrbf/IdMap.h"
#include "core/nrbf/Types.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mg::nrbf {

class Object;

// The declared kind of a member or of an array's elements, as read: the names are views into the
// document's copy of the stream.
struct FieldType {
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    int32_t libraryId = 0;                          // Class
    std::string_view className;                     // SystemClass and Class
    std::string_view library;                       // Class: full assembly name, once the stream is read

    // "Primitive Int32", "Class Player[] (lib)": for messages.
    std::string Describe() const { return DescribeType(binary, primitive, className, library); }
    // The same type for the writer, owning its names.
    MemberType ToMemberType() const;
};

// Layout shared by every instance of a class: the record that declared it and the ClassWithId
// records that point back at it.
struct ClassInfo {
    std::string_view name;  // full type name, namespace included
    std::span<const std::string_view> memberNames;
    std::span<const FieldType> memberTypes;  // always filled; Object when the record had no types
    bool hasTypes = false;                   // declared by a *WithMembersAndTypes record
    bool system = false;                     // a System* record: no library
    bool repeatsNames = false;               // some member name appears twice (no writer does that)
    int32_t libraryId = 0;
    int32_t metadataId = 0;    // object id of the declaring record
    std::string_view library;  // full assembly name; empty for system classes

    // Index of a member, or -1. A caller walking members in order passes where it expects the
    // next one, which is then tried first.
    int IndexOf(std::string_view member, size_t hint = 0) const;
};

// A member value or array element: 16 bytes, nothing to destroy.
class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    Value() = default;
    static Value OfObject(const Object* object, bool inlineRecord);

    Kind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == Kind::Null; }
    bool IsPrimitive() const { return m_Kind == Kind::Primitive; }
    bool IsObject() const { return m_Kind == Kind::Object; }

    // The primitive (the Null primitive unless IsPrimitive()); a Decimal copies its text out.
    Primitive AsPrimitive() const;
    // Cheaper looks at a primitive: its type (Null unless IsPrimitive()) and raw bits, as Primitive keeps them.
    PrimitiveType PrimitiveKind() const { return m_Kind == Kind::Primitive ? m_Type : PrimitiveType::Null; }
    uint64_t Bits() const { return m_Kind == Kind::Primitive && !HasText() ? m_Bits : 0; }
    const Object* AsObject() const { return m_Kind == Kind::Object ? m_Object : nullptr; }
    // The text when the value is a string object, else null.
    const std::string_view* AsString() const;
    // True when the object's own record sat in this slot; false when it came as a MemberReference.
    bool IsInline() const { return m_Inline; }
    int32_t ReferenceId() const { return m_Kind == Kind::Object ? m_Id : 0; }

private:
    friend class Reader;
    bool HasText() const { return m_Type == PrimitiveType::Decimal || m_Type == PrimitiveType::String; }

    Kind m_Kind = Kind::Null;
    bool m_Inline = false;
    PrimitiveType m_Type = PrimitiveType::Null;
    // Object: its id. A Decimal or String primitive: the length of its text.
    int32_t m_Id = 0;
    union {
        uint64_t m_Bits = 0;
        const Object* m_Object;
        const char* m_Text;  // in the document's copy of the stream
    };
};

enum class ObjectKind : uint8_t { Class, String, Array };

// Anything with an object id: a class instance (value types included), a string or an array.
class Object {
public:
    ObjectKind Kind() const { return m_Kind; }
    bool IsClass() const { return m_Kind == ObjectKind::Class; }
    bool IsString() const { return m_Kind == ObjectKind::String; }
    bool IsArray() const { return m_Kind == ObjectKind::Array; }
    int32_t Id() const { return m_Id; }
    RecordType Record() const { return m_Record; }
    size_t Offset() const { return m_Offset; }  // of its record's first byte

    // Class instances.
    const ClassInfo* Info() const { return m_Info; }
    // Empty for strings and arrays; the library is empty for system classes.
    std::string_view ClassName() const { return m_Info ? m_Info->name : std::string_view(); }
    std::string_view LibraryName() const { return m_Info ? m_Info->library : std::string_view(); }
    size_t MemberCount() const { return IsClass() ? m_ValueCount : 0; }
    std::string_view MemberName(size_t i) const;
    const FieldType& MemberTypeAt(size_t i) const;
    const Value& MemberValue(size_t i) const { return m_Values[i]; }
    const Value* Member(std::string_view name) const;  // null when the class has no such member

    // Strings.
    std::string_view Text() const { return m_Text; }

    // Arrays. Elements are numbered in row-major order from 0, whatever the lower bounds.
    RecordType ArrayRecord() const { return m_Record; }
    BinaryArrayType ArrayType() const { return m_ArrayType; }
    std::span<const int32_t> Lengths() const { return m_Lengths; }
    std::span<const int32_t> LowerBounds() const { return m_LowerBounds; }  // empty: all zero
    const FieldType& ElementType() const;
    size_t Length() const { return m_Length; }
    bool HasRawElements() const { return IsArray() && ElementType().binary == BinaryType::Primitive; }
    // Raw primitive elements (HasRawElements).
    Primitive PrimitiveAt(size_t i) const;
    // Record elements; a slot inside a null run reads as null.
    Value Element(size_t i) const;
    // Whole primitive arrays into fixed buffers: false unless the element type and length match.
    bool CopyTo(std::span<int32_t> out) const;
    bool CopyTo(std::span<bool> out) const;
    bool CopyTo(std::span<float> out) const;

private:
    friend class Reader;
    friend class Value;
    ObjectKind m_Kind = ObjectKind::Class;
    RecordType m_Record = RecordType::ClassWithMembersAndTypes;
    BinaryArrayType m_ArrayType = BinaryArrayType::Single;
    int32_t m_Id = 0;
    size_t m_Offset = 0;
    // Class members, or an array's record elements (one per record: a null run is one slot).
    Value* m_Values = nullptr;
    size_t m_ValueCount = 0;
    // Class
    const ClassInfo* m_Info = nullptr;
    // String
    std::string_view m_Text;
    // Array
    const FieldType* m_ElementType = nullptr;
    size_t m_Length = 0;
    int32_t m_SingleLength = 0;  // Lengths() of a one-dimension array, so it needs no storage of its own
    std::span<const int32_t> m_Lengths;
    std::span<const int32_t> m_LowerBounds;
    // Fixed-size elements, little-endian, in the document's copy of the stream; Char as 2-byte units.
    std::span<const uint8_t> m_Raw;
    const std::string_view* m_Decimals = nullptr;  // Decimal elements
    const uint32_t* m_SlotStart = nullptr;         // first element of each slot; null when there are no runs
};

// One record as it appeared in the stream.
struct RecordEntry {
    RecordType type = RecordType::MessageEnd;
    size_t offset = 0;
    // Object id of an object record; library id of BinaryLibrary; the target of MemberReference;
    // root id of the header.
    int32_t id = 0;
    // Metadata id of ClassWithId; count of a null run; primitive type of MemberPrimitiveTyped.
    int32_t extra = 0;
    const Object* object = nullptr;  // records that define an object
};

// A remoting method call or return (never part of a plain object graph).
struct MethodMessage {
    RecordType type = RecordType::MethodCall;
    size_t offset = 0;
    int32_t flags = 0;
    std::string methodName, typeName;  // MethodCall
    bool hasCallContext = false;
    std::string callContext;
    bool hasReturnValue = false;
    Primitive returnValue;  // MethodReturn
    bool hasArgs = false;
    std::vector<Primitive> args;
};

struct ReadOptions {
    // Inline records (structs in structs, arrays in members) nested deeper than this are refused.
    size_t maxDepth = 256;
    // Keep every record in stream order (Records()), for tools and tests that check a layout; the
    // object graph needs none of it.
    bool records = false;
    // View the caller's bytes instead of copying them: they must then outlive the document.
    bool borrowBytes = false;
};

class Document {
public:
    Document() = default;
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    int32_t RootId() const { return m_RootId; }
    int32_t HeaderId() const { return m_HeaderId; }
    int32_t MajorVersion() const { return m_Major; }
    int32_t MinorVersion() const { return m_Minor; }

    // The object the header names as root; null only in method-message streams.
    const Object* Root() const { return m_Root; }
    const Object* Find(int32_t id) const;
    // Library name by id, or null.
    const std::string_view* Library(int32_t id) const;

    const std::vector<RecordEntry>& Records() const { return m_Records; }  // with ReadOptions::records
    std::span<const Object* const> Objects() const { return {m_Objects.data(), m_Objects.size()}; }  // stream order
    const std::vector<MethodMessage>& Messages() const { return m_Messages; }

    size_t ConsumedBytes() const { return m_Consumed; }  // through MessageEnd
    size_t TrailingBytes() const { return m_Trailing; }  // ignored after MessageEnd

private:
    friend class Reader;
    int32_t m_RootId = 0, m_HeaderId = 0, m_Major = 0, m_Minor = 0;
    const Object* m_Root = nullptr;
    std::vector<uint8_t> m_Bytes;       // the document's own copy of the stream, unless borrowed
    std::span<const uint8_t> m_Stream;  // what names, texts and number arrays point into
    detail::Arena m_Arena;              // objects, values, class layouts, lengths
    std::vector<Object*> m_Objects;
    std::vector<ClassInfo*> m_Classes;
    detail::IdMap<int32_t, Object*> m_ById;
    detail::IdMap<int32_t, std::string_view> m_Libraries;
    std::vector<RecordEntry> m_Records;
    std::vector<MethodMessage> m_Messages;
    size_t m_Consumed = 0, m_Trailing = 0;
};

// Parses one stream; the document keeps its own copy of the bytes (unless ReadOptions::borrowBytes), so
// they need not outlive the call.
// On failure `out` is left empty and `error` says what and where.
bool Read(std::span<const uint8_t> bytes, Document& out, std::string& error, const ReadOptions& options = {});

}  // namespace mg::nrbf
