#pragma once
// The stream parser behind Read() (Document.h); not for use outside this folder. Reader.cpp walks the
// records, ReaderRecords.cpp parses each record's body.
#include "core/nrbf/ByteCursor.h"
#include "core/nrbf/Document.h"

#include <string>
#include <vector>

namespace mg::nrbf {

class Reader {
public:
    // Reads from the document's own copy of bytes (or the caller's, when borrowed), which names,
    // texts and number arrays then point into: one copy at most instead of one per piece.
    Reader(std::span<const uint8_t> bytes, Document& doc, const ReadOptions& options)
        : m_In({}), m_Doc(doc), m_Options(options)
    {
        if (options.borrowBytes) {
            m_Doc.m_Stream = bytes;
        } else {
            m_Doc.m_Bytes.assign(bytes.begin(), bytes.end());
            m_Doc.m_Stream = m_Doc.m_Bytes;
        }
        m_In = detail::ByteCursor(m_Doc.m_Stream);
    }

    bool Run();
    const std::string& Error() const { return m_Error; }

private:
    // An object whose member or element records still follow. An array's slots gather on a scratch
    // stack (their number is known only at the end, when null runs shorten it) and move into the
    // document when it closes.
    struct Frame {
        Object* object;
        size_t next;
        size_t count;
        size_t scratch;  // arrays: where their slots start on the scratch stack
        bool runs;       // arrays: a null run was met, so slots need their first element kept
    };
    struct PendingRef {
        Object* holder;
        size_t index;  // member index, or slot index for arrays
        int32_t id;
        size_t offset;
    };

    bool Fail(size_t offset, const std::string& what);
    // Reports the cursor's position at the moment of failure and passes on Fail's false, which
    // lets callers write `read || Truncated(...)`.
    bool Truncated(const char* what) { return Fail(m_In.Offset(), std::string("stream ends inside ") + what); }

    // Record bodies (ReaderRecords.cpp).
    bool ReadI32(int32_t& v, const char* what) { return m_In.ReadI32(v) || Truncated(what); }
    // Inside a record's own fields: the record is named only when it is cut short.
    bool ReadI32(int32_t& v, RecordType record) { return m_In.ReadI32(v) || Truncated(RecordTypeName(record)); }
    // The common cases are read here, without a call; what fails is explained out of line.
    bool ReadLps(std::string_view& out, const char* what)
    {
        const size_t at = m_In.Offset();
        const auto status = m_In.ReadLps(out);
        return status == detail::ByteCursor::LpsStatus::Ok || BadLps(at, status, what);
    }
    bool BadLps(size_t at, detail::ByteCursor::LpsStatus status, const char* what);
    bool ReadHeader();
    bool ReadLibrary(size_t offset);
    bool ReadPrimitiveCode(PrimitiveType& type, bool allowStringAndNull)
    {
        const size_t at = m_In.Offset();
        uint8_t b = 0;
        if (m_In.ReadU8(b) && IsKnownPrimitiveType(b) &&
            (allowStringAndNull || IsBoxablePrimitive(static_cast<PrimitiveType>(b)))) {
            type = static_cast<PrimitiveType>(b);
            return true;
        }
        return BadPrimitiveCode(at);
    }
    bool BadPrimitiveCode(size_t at);
    // A primitive's raw value into a member or element value. Fixed-size ones, most members of a
    // save, are read here without a call.
    bool ReadPrimitive(PrimitiveType type, Value& out)
    {
        const int size = FixedPrimitiveSize(type);
        uint64_t bits = 0;
        if (size == 0)
            return ReadTextOrChar(type, out);
        if (!m_In.ReadFixed(static_cast<size_t>(size), bits))
            return Truncated(PrimitiveTypeName(type));
        out.m_Kind = Value::Kind::Primitive;
        out.m_Type = type;
        out.m_Bits = type == PrimitiveType::Boolean ? bits != 0 : bits;
        return true;
    }
    bool ReadTextOrChar(PrimitiveType type, Value& out);
    bool ReadPrimitive(PrimitiveType type, Primitive& out);  // method records
    bool ReadChar(char16_t* units, int& count, bool allowPair);
    bool ReadMemberTypeInfo(std::span<FieldType> types);
    bool ReadAdditionalInfo(FieldType& type);
    Object* NewObject(ObjectKind kind, RecordType record, int32_t id, size_t offset);
    bool AddObject(Object* object);
    Object* ReadObjectRecord(RecordType record, size_t offset);  // class, string or array
    Object* ReadClass(RecordType record, size_t offset);
    ClassInfo* ReadClassInfo(RecordType record, int32_t id, size_t offset);
    void BorrowTypes(ClassInfo& info, std::span<FieldType> types);
    Object* ReadString(size_t offset);
    Object* ReadArray(RecordType record, size_t offset);
    bool ReadArrayShape(Object& array, size_t offset);
    bool ReadRawElements(Object& array);
    bool ReadMethod(RecordType record, size_t offset);
    bool ReadNullRun(RecordType record, size_t offset, int32_t& count);

    // The walk (Reader.cpp).
    bool ReadRecordType(RecordType& type, size_t& offset)
    {
        offset = m_In.Offset();
        uint8_t b = 0;
        if (m_In.ReadU8(b) && IsKnownRecordType(b)) {
            type = static_cast<RecordType>(b);
            return true;
        }
        return BadRecordType(offset);
    }
    bool BadRecordType(size_t offset);
    // One record in a member or element slot. `nullRun` receives the count of a null-multiple record.
    bool ReadSlot(Object& holder, size_t index, bool inArray, Value& out, int32_t& nullRun);
    bool Step();
    bool StepClass(Frame& frame);
    bool StepArray(Frame& frame);
    void Close(const Frame& frame);
    bool Open(Object* object);
    bool Link();
    bool LinkLibraries();
    bool LinkLibrary(int32_t id, std::string_view& name, size_t offset, const char* user, std::string_view subject);

    void Note(RecordType type, size_t offset, int32_t id = 0, int32_t extra = 0, const Object* obj = nullptr)
    {
        if (m_Options.records)
            m_Doc.m_Records.push_back({type, offset, id, extra, obj});
    }

    detail::ByteCursor m_In;
    Document& m_Doc;
    ReadOptions m_Options;
    std::string m_Error;
    std::vector<Frame> m_Stack;
    std::vector<Value> m_Slots;         // the open arrays' slots, innermost last
    std::vector<uint32_t> m_SlotStart;  // and the first element of each
    std::vector<PendingRef> m_Pending;
    detail::IdMap<int32_t, const ClassInfo*> m_Metadata;
    // What names a library by id, completed once the stream is read: each class's member types (by
    // the class's place in the document) and arrays of a class.
    std::vector<FieldType*> m_ClassTypes;
    std::vector<std::pair<FieldType*, const Object*>> m_ClassElements;
};

bool IsObjectRecord(RecordType type);

}  // namespace mg::nrbf
