#pragma once
// The stream parser behind Read() (Document.h); not for use outside this folder. Reader.cpp walks the
// records, ReaderRecords.cpp parses each record's body.
#include "core/nrbf/ByteCursor.h"
#include "core/nrbf/Document.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace mg::nrbf {

class Reader {
public:
    // Reads from the document's own copy of bytes, which number arrays then point into: one copy
    // instead of one per array.
    Reader(std::span<const uint8_t> bytes, Document& doc, const ReadLimits& limits)
        : m_In({}), m_Doc(doc), m_Limits(limits)
    {
        m_Doc.m_Bytes.assign(bytes.begin(), bytes.end());
        m_In = detail::ByteCursor(m_Doc.m_Bytes);
    }

    bool Run();
    const std::string& Error() const { return m_Error; }

private:
    struct Frame {
        Object* object;
        size_t next;
        size_t count;
    };
    struct PendingRef {
        Object* holder;
        size_t index;  // member index, or slot index for arrays
        int32_t id;
        size_t offset;
    };

    bool Fail(size_t offset, const std::string& what);
    bool Truncated(const char* what) { return Fail(m_In.Offset(), std::string("stream ends inside ") + what); }

    // Record bodies (ReaderRecords.cpp).
    bool ReadI32(int32_t& v, const char* what) { return m_In.ReadI32(v) || Truncated(what); }
    bool ReadLps(std::string& out, const char* what);
    bool ReadHeader();
    bool ReadLibrary(size_t offset);
    bool ReadPrimitiveCode(PrimitiveType& type, bool allowStringAndNull);
    bool ReadPrimitive(PrimitiveType type, Primitive& out);
    bool ReadChar(char16_t* units, int& count, bool allowPair);
    bool ReadMemberTypeInfo(ClassInfo& info, size_t count);
    bool ReadAdditionalInfo(MemberType& type);
    Object* NewObject(ObjectKind kind, RecordType record, int32_t id, size_t offset);
    std::span<Value> NewValues(size_t count);
    Object* ReadObjectRecord(RecordType record, size_t offset);  // class, string or array
    Object* ReadClass(RecordType record, size_t offset);
    const ClassInfo* ReadClassInfo(RecordType record, int32_t id, size_t offset);
    Object* ReadString(size_t offset);
    Object* ReadArray(RecordType record, size_t offset);
    bool ReadArrayShape(int32_t id, size_t offset, BinaryArrayType& type, std::vector<int32_t>& lengths,
                        std::vector<int32_t>& lowerBounds, MemberType& element);
    bool ReadRawElements(Object& array);
    bool ReadMethod(RecordType record, size_t offset);
    bool ReadNullRun(RecordType record, size_t offset, int32_t& count);

    // The walk (Reader.cpp).
    bool ReadRecordType(RecordType& type, size_t& offset);
    // One record in a member or element slot. `nullRun` receives the count of a null-multiple record.
    bool ReadSlot(Object& holder, size_t index, bool inArray, Value& out, int32_t& nullRun);
    bool Step(Frame& frame);
    bool StepArray(Frame& frame);
    bool Open(Object* object);
    bool Link();
    bool LinkLibraries();

    void Note(RecordType type, size_t offset, int32_t id = 0, int32_t extra = 0, const Object* obj = nullptr)
    {
        m_Doc.m_Records.push_back({type, offset, id, extra, obj});
    }

    detail::ByteCursor m_In;
    Document& m_Doc;
    ReadLimits m_Limits;
    std::string m_Error;
    std::vector<Frame> m_Stack;
    std::vector<PendingRef> m_Pending;
    std::unordered_map<int32_t, const ClassInfo*> m_Metadata;
};

bool IsObjectRecord(RecordType type);

}  // namespace mg::nrbf
