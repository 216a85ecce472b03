// The walk over the records. An explicit stack of open objects replaces recursion, so deep nesting
// cannot overflow the call stack; MemberReferences are linked only after MessageEnd, since forward
// references are normal.
#include "core/nrbf/Reader.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace mg::nrbf {

bool Reader::Fail(size_t offset, const std::string& what)
{
    if (m_Error.empty()) {
        char at[32];
        std::snprintf(at, sizeof at, "at offset 0x%zx: ", offset);
        m_Error = at + what;
    }
    return false;
}

bool Reader::ReadRecordType(RecordType& type, size_t& offset)
{
    offset = m_In.Offset();
    uint8_t b = 0;
    if (!m_In.ReadU8(b))
        return Fail(offset, "stream ends before MessageEnd");
    if (!IsKnownRecordType(b))
        return Fail(offset, "unknown record type " + std::to_string(b));
    type = static_cast<RecordType>(b);
    return true;
}

bool Reader::Run()
{
    // A save-sized stream's records, ids and references fit without growing; the bound keeps a
    // large hostile stream from reserving much before it is read.
    const size_t guess = std::min<size_t>(m_In.Left() / 16, 4096);
    m_Doc.m_Records.reserve(guess);
    m_Doc.m_Objects.reserve(guess / 2);
    m_Pending.reserve(guess / 4);
    RecordType type{};
    size_t offset = 0;
    if (!ReadRecordType(type, offset))
        return false;
    if (type != RecordType::SerializedStreamHeader)
        return Fail(offset, std::string("the stream starts with ") + RecordTypeName(type) + ", not a header");
    if (!ReadHeader())
        return false;

    for (;;) {
        if (!m_Stack.empty()) {
            if (m_Stack.size() > m_Limits.maxDepth)
                return Fail(m_In.Offset(), "objects nested deeper than " + std::to_string(m_Limits.maxDepth));
            if (!Step(m_Stack.back()))
                return false;
            continue;
        }
        if (!ReadRecordType(type, offset))
            return false;
        switch (type) {
        case RecordType::MessageEnd:
            Note(type, offset);
            m_Doc.m_Consumed = m_In.Offset();
            m_Doc.m_Trailing = m_In.Left();
            return Link();
        case RecordType::BinaryLibrary:
            if (!ReadLibrary(offset))
                return false;
            continue;
        case RecordType::MethodCall:
        case RecordType::MethodReturn:
            if (!ReadMethod(type, offset))
                return false;
            continue;
        case RecordType::SerializedStreamHeader: return Fail(offset, "a second stream header");
        default: break;
        }
        if (!IsObjectRecord(type))
            return Fail(offset, std::string(RecordTypeName(type)) + " outside any object");
        Object* opened = ReadObjectRecord(type, offset);
        if (!opened || !Open(opened))
            return false;
    }
}

bool Reader::ReadSlot(Object& holder, size_t index, bool inArray, Value& out, int32_t& nullRun)
{
    nullRun = 0;
    RecordType type{};
    size_t offset = 0;
    for (;;) {
        if (!ReadRecordType(type, offset))
            return false;
        if (type != RecordType::BinaryLibrary)
            break;
        if (!ReadLibrary(offset))
            return false;
    }
    out = Value();
    switch (type) {
    case RecordType::ObjectNull: Note(type, offset); return true;
    case RecordType::ObjectNullMultiple256:
    case RecordType::ObjectNullMultiple:
        if (!inArray)
            return Fail(offset, std::string(RecordTypeName(type)) + " in a class member");
        return ReadNullRun(type, offset, nullRun);
    case RecordType::MemberReference: {
        int32_t id = 0;
        if (!ReadI32(id, "a MemberReference"))
            return false;
        Note(type, offset, id);
        out = Value::OfReference(id);
        m_Pending.push_back({&holder, index, id, offset});
        return true;
    }
    case RecordType::MemberPrimitiveTyped: {
        PrimitiveType code{};
        Primitive p;
        if (!ReadPrimitiveCode(code, false) || !ReadPrimitive(code, p))
            return false;
        Note(type, offset, 0, static_cast<int32_t>(code));
        out = Value::OfPrimitive(std::move(p));
        return true;
    }
    case RecordType::MessageEnd: return Fail(offset, "MessageEnd inside object " + std::to_string(holder.m_Id));
    default: break;
    }
    if (!IsObjectRecord(type))
        return Fail(offset, std::string(RecordTypeName(type)) + " where a member value belongs");
    Object* nested = ReadObjectRecord(type, offset);
    if (!nested)
        return false;
    out = Value::OfObject(nested, true);
    return Open(nested);
}

// Pushes an object whose member or element records still follow.
bool Reader::Open(Object* object)
{
    size_t count = 0;
    if (object->IsClass())
        count = object->m_Members.size();
    else if (object->IsArray() && !object->HasRawElements())
        count = object->m_Length;
    if (count == 0)
        return true;
    if (object->IsArray() && count <= m_In.Left())
        object->m_Slots.reserve(count);
    m_Stack.push_back({object, 0, count});
    return true;
}

bool Reader::Step(Frame& frame)
{
    if (frame.next >= frame.count) {
        m_Stack.pop_back();
        return true;
    }
    if (frame.object->IsArray())
        return StepArray(frame);
    // ReadSlot may push a nested frame and move `frame`: take what is needed from it first.
    Object& object = *frame.object;
    const size_t i = frame.next++;
    const MemberType& type = object.m_Info->memberTypes[i];
    if (type.binary == BinaryType::Primitive) {  // read in place: most members are these
        Value& v = object.m_Members[i];
        v.m_Kind = Value::Kind::Primitive;
        return ReadPrimitive(type.primitive, v.m_Primitive);
    }
    int32_t run = 0;
    Value v;
    if (!ReadSlot(object, i, false, v, run))
        return false;
    object.m_Members[i] = std::move(v);
    return true;
}

bool Reader::StepArray(Frame& frame)
{
    Object& object = *frame.object;
    const size_t at = m_In.Offset();
    const size_t first = frame.next;
    const size_t count = frame.count;
    const size_t slot = object.m_Slots.size();
    object.m_Slots.emplace_back();
    int32_t run = 0;
    Value v;
    if (!ReadSlot(object, slot, true, v, run))
        return false;
    object.m_Slots[slot] = std::move(v);
    const size_t span = run > 0 ? static_cast<size_t>(run) : 1;
    if (span > count - first)
        return Fail(at, "a null run of " + std::to_string(run) + " overflows array " + std::to_string(object.m_Id));
    // Element numbers of each slot are kept only once a run makes them differ from slot numbers.
    if (run > 0 && object.m_SlotStart.empty()) {
        object.m_SlotStart.reserve(slot + 1);
        for (size_t k = 0; k < slot; ++k)
            object.m_SlotStart.push_back(static_cast<uint32_t>(k));
    }
    if (!object.m_SlotStart.empty() || run > 0)
        object.m_SlotStart.push_back(static_cast<uint32_t>(first));
    for (auto it = m_Stack.rbegin(); it != m_Stack.rend(); ++it)
        if (it->object == &object) {
            it->next = first + span;
            break;
        }
    return true;
}

bool Reader::Link()
{
    // Ids are checked here, once, by sorting: the later of two records with one id is refused.
    std::vector<Object*>& byId = m_Doc.m_ById;
    byId = m_Doc.m_Objects;
    std::sort(byId.begin(), byId.end(), [](const Object* a, const Object* b) {
        return a->m_Id != b->m_Id ? a->m_Id < b->m_Id : a->m_Offset < b->m_Offset;
    });
    for (size_t i = 1; i < byId.size(); ++i)
        if (byId[i]->m_Id == byId[i - 1]->m_Id)
            return Fail(byId[i]->m_Offset, "object id " + std::to_string(byId[i]->m_Id) + " is used twice");
    for (const PendingRef& ref : m_Pending) {
        Object* target = m_Doc.FindObject(ref.id);
        if (!target)
            return Fail(ref.offset,
                        "reference to object " + std::to_string(ref.id) + ", which the stream never defines");
        Value& v = ref.holder->IsClass() ? ref.holder->m_Members[ref.index] : ref.holder->m_Slots[ref.index];
        v.m_Object = target;
    }
    if (!LinkLibraries())
        return false;
    if (Object* root = m_Doc.FindObject(m_Doc.m_RootId))
        m_Doc.m_Root = root;
    else if (m_Doc.m_Messages.empty())
        return Fail(1, "the root id " + std::to_string(m_Doc.m_RootId) + " names no object");
    return true;
}

// Library ids become names once the whole stream is read, so a library may even follow its first use.
bool Reader::LinkLibraries()
{
    auto library = [&](int32_t id, std::string& name, size_t offset, const std::string& user) {
        auto it = m_Doc.m_Libraries.find(id);
        if (it == m_Doc.m_Libraries.end())
            return Fail(offset, user + " names library " + std::to_string(id) + ", which the stream never declares");
        name = it->second;
        return true;
    };
    for (const auto& ci : m_Doc.m_Classes) {
        const Object* declaring = m_Doc.FindObject(ci->metadataId);
        const size_t offset = declaring ? declaring->m_Offset : 0;
        if (!ci->system && !library(ci->libraryId, ci->library, offset, "class " + ci->name))
            return false;
        for (MemberType& t : ci->memberTypes)
            if (t.binary == BinaryType::Class && !library(t.libraryId, t.library, offset, "a member of " + ci->name))
                return false;
    }
    for (const auto& object : m_Doc.m_Objects)
        if (object->IsArray() && object->m_ElementType.binary == BinaryType::Class &&
            !library(object->m_ElementType.libraryId, object->m_ElementType.library, object->m_Offset,
                     "array " + std::to_string(object->m_Id)))
            return false;
    return true;
}

bool Read(std::span<const uint8_t> bytes, Document& out, std::string& error, const ReadLimits& limits)
{
    out = Document();
    error.clear();
    try {
        Reader reader(bytes, out, limits);
        if (reader.Run())
            return true;
        error = reader.Error();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the stream";
    }
    out = Document();
    return false;
}

}  // namespace mg::nrbf
