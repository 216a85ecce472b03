#pragma once
// Reading an MS-NRBF stream: Read() parses the bytes into a Document (every record in stream order
// plus the object graph with references resolved). It never throws and never trusts the input:
// anything malformed or hostile is refused with a reason that names the byte offset.
#include "core/nrbf/Types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mg::nrbf {

class Object;

// Layout shared by every instance of a class: the record that declared it and the ClassWithId
// records that point back at it.
struct ClassInfo {
    std::string name;  // full type name, namespace included
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // always filled; Object when the record had no types
    bool hasTypes = false;                // declared by a *WithMembersAndTypes record
    bool system = false;                  // a System* record: no library
    int32_t libraryId = 0;
    std::string library;        // full assembly name; empty for system classes
    int32_t metadataId = 0;     // object id of the declaring record
    bool repeatsNames = false;  // some member name appears twice (no writer does that)

    // Index of a member, or -1. A caller walking members in order passes where it expects the
    // next one, which is then tried first.
    int IndexOf(std::string_view member, size_t hint = 0) const;
};

// A member value or array element.
class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    Value() = default;
    static Value OfPrimitive(Primitive p);
    static Value OfObject(const Object* object, bool inlineRecord);
    static Value OfReference(int32_t id);  // unresolved until the reader links it

    Kind GetKind() const { return m_Kind; }
    bool IsNull() const { return m_Kind == Kind::Null; }
    bool IsPrimitive() const { return m_Kind == Kind::Primitive; }
    bool IsObject() const { return m_Kind == Kind::Object; }

    const Primitive& AsPrimitive() const { return m_Primitive; }
    const Object* AsObject() const { return m_Object; }  // null unless IsObject()
    // The text when the value is a string object, else null.
    const std::string* AsString() const;
    // True when the object's own record sat in this slot; false when it came as a MemberReference.
    bool IsInline() const { return m_Inline; }
    int32_t ReferenceId() const { return m_Id; }

private:
    friend class Reader;
    Kind m_Kind = Kind::Null;
    bool m_Inline = false;
    int32_t m_Id = 0;
    const Object* m_Object = nullptr;
    Primitive m_Primitive;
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
    const std::string& ClassName() const;    // empty for strings and arrays
    const std::string& LibraryName() const;  // empty for system classes
    size_t MemberCount() const { return m_Members.size(); }
    const std::string& MemberName(size_t i) const;
    const MemberType& MemberTypeAt(size_t i) const;
    const Value& MemberValue(size_t i) const { return m_Members[i]; }
    const Value* Member(std::string_view name) const;  // null when the class has no such member

    // Strings.
    const std::string& Text() const { return m_Text; }

    // Arrays. Elements are numbered in row-major order from 0, whatever the lower bounds.
    RecordType ArrayRecord() const { return m_Record; }
    BinaryArrayType ArrayType() const { return m_ArrayType; }
    const std::vector<int32_t>& Lengths() const { return m_Lengths; }
    const std::vector<int32_t>& LowerBounds() const { return m_LowerBounds; }  // empty: all zero
    const MemberType& ElementType() const { return m_ElementType; }
    size_t Length() const { return m_Length; }
    bool HasRawElements() const { return m_ElementType.binary == BinaryType::Primitive; }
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
    ObjectKind m_Kind = ObjectKind::Class;
    RecordType m_Record = RecordType::ClassWithMembersAndTypes;
    int32_t m_Id = 0;
    size_t m_Offset = 0;
    // Class
    const ClassInfo* m_Info = nullptr;
    std::span<Value> m_Members;  // in the document's value blocks
    // String
    std::string m_Text;
    // Array
    BinaryArrayType m_ArrayType = BinaryArrayType::Single;
    std::vector<int32_t> m_Lengths;
    std::vector<int32_t> m_LowerBounds;
    MemberType m_ElementType;
    size_t m_Length = 0;
    std::span<const uint8_t> m_Raw;  // fixed-size elements, little-endian, in the document's copy of
                                     // the stream; Char as 2-byte units in m_CharUnits
    std::vector<uint8_t> m_CharUnits;
    std::vector<std::string> m_Decimals;  // Decimal elements
    std::vector<Value> m_Slots;           // record elements, one per record (a null run is one slot)
    std::vector<uint32_t> m_SlotStart;    // first element of each slot; empty when there are no runs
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

struct ReadLimits {
    // Inline records (structs in structs, arrays in members) nested deeper than this are refused.
    size_t maxDepth = 256;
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
    const std::string* Library(int32_t id) const;

    const std::vector<RecordEntry>& Records() const { return m_Records; }
    std::span<const Object* const> Objects() const { return {m_Objects.data(), m_Objects.size()}; }  // stream order
    const std::vector<MethodMessage>& Messages() const { return m_Messages; }

    size_t ConsumedBytes() const { return m_Consumed; }  // through MessageEnd
    size_t TrailingBytes() const { return m_Trailing; }  // ignored after MessageEnd

private:
    friend class Reader;
    int32_t m_RootId = 0, m_HeaderId = 0, m_Major = 0, m_Minor = 0;
    const Object* m_Root = nullptr;
    // Objects live in blocks that double in size, so a save's hundred objects take a few allocations.
    std::vector<std::unique_ptr<Object[]>> m_Blocks;
    size_t m_BlockUsed = 0, m_BlockSize = 0;
    // Class members likewise; a class larger than a block gets one of its own.
    std::vector<std::unique_ptr<Value[]>> m_ValueBlocks;
    size_t m_ValuesUsed = 0, m_ValuesSize = 0;
    std::vector<Object*> m_Objects;
    std::vector<std::unique_ptr<ClassInfo>> m_Classes;
    std::vector<Object*> m_ById;  // sorted by id once the stream is read
    Object* FindObject(int32_t id) const;
    std::unordered_map<int32_t, std::string> m_Libraries;
    std::vector<RecordEntry> m_Records;
    std::vector<MethodMessage> m_Messages;
    size_t m_Consumed = 0, m_Trailing = 0;
    std::vector<uint8_t> m_Bytes;  // the stream, which number arrays point into
};

// Parses one stream; the document keeps its own copy of the bytes, so they need not outlive the call.
// On failure `out` is left empty and `error` says what and where.
bool Read(std::span<const uint8_t> bytes, Document& out, std::string& error, const ReadLimits& limits = {});

}  // namespace mg::nrbf
