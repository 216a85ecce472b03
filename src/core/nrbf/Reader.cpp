// The walk over the records. An explicit stack of open objects replaces recursion, so deep nesting
// cannot overflow the call stack; MemberReferences are linked only after MessageEnd, since forward
// references are normal.
#include "core/nrbf/Reader.h"

#include <algorithm>
#include <cstdio>
#include <new>

namespace mg::nrbf {

// Keeps the first message only, so a later failure on the way out cannot replace the precise
// cause. Returning false lets a check report and bail out in one statement.
bool Reader::Fail(size_t offset, const std::string& what)
{
    if (m_Error.empty()) {
        // Twelve characters of prefix, up to 16 hex digits, colon, space and terminator make 31,
        // so a 64-bit offset fits.
        char at[32];
        std::snprintf(at, sizeof at, "at offset 0x%zx: ", offset);
        m_Error = at + what;
    }
    return false;
}

// Reached both when no byte was left and when the byte is no known type; the offset tells which,
// since at the end of the stream it equals the stream size.
bool Reader::BadRecordType(size_t offset)
{
    if (offset >= m_Doc.m_Stream.size())
        return Fail(offset, "stream ends before MessageEnd");
    return Fail(offset, "unknown record type " + std::to_string(m_Doc.m_Stream[offset]));
}

bool Reader::Run()
{
    // A save-sized stream's records, ids and references fit without growing; the bound keeps a
    // large hostile stream from reserving much before it is read.
    const size_t guess = std::min<size_t>(m_In.Left() / 16, 4096);
    // With 16,000 bytes left the guess is 1000, hence room for 2000 records; from 65,536 bytes on
    // it stays at 4096.
    if (m_Options.records)
        m_Doc.m_Records.reserve(2 * guess);
    m_Doc.m_Objects.reserve(guess);
    m_Doc.m_ById.Reserve(guess / 4);
    m_Doc.m_Arena.Reserve(std::min<size_t>(3 * m_In.Left(), 1 << 20));
    m_Pending.reserve(guess);
    // The few open objects, array slots and class layouts a save holds, reserved together.
    m_Stack.reserve(16);
    m_Slots.reserve(64);
    m_SlotStart.reserve(64);
    m_Doc.m_Classes.reserve(16);
    m_ClassTypes.reserve(16);
    RecordType type{};
    size_t offset = 0;
    if (!ReadRecordType(type, offset))
        return false;
    if (type != RecordType::SerializedStreamHeader)
        return Fail(offset, std::string("the stream starts with ") + RecordTypeName(type) + ", not a header");
    if (!ReadHeader())
        return false;

    // Each turn either advances the innermost open object or, with none open, reads one top-level
    // record. A nested object is therefore finished before its holder resumes, and MessageEnd is
    // accepted only once the stack is empty.
    for (;;) {
        if (!m_Stack.empty()) {
            if (m_Stack.size() > m_Options.maxDepth)
                return Fail(m_In.Offset(), "objects nested deeper than " + std::to_string(m_Options.maxDepth));
            if (!Step())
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
    // Library declarations may stand in front of the slot's own record; they are taken in until
    // another record type turns up.
    for (;;) {
        if (!ReadRecordType(type, offset))
            return false;
        if (type != RecordType::BinaryLibrary)
            break;
        if (!ReadLibrary(offset))
            return false;
    }
    // Null is already the answer for ObjectNull and for a whole run. nullRun stays 0 for a single
    // null, which StepArray counts as one element.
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
        out.m_Kind = Value::Kind::Object;
        out.m_Id = id;
        // The target may not have been read yet, so the id is kept and Link fills in the pointer.
        // Holder and index are stored instead of an address because an array's values move when it
        // closes.
        m_Pending.push_back({&holder, index, id, offset});
        return true;
    }
    case RecordType::MemberPrimitiveTyped: {
        PrimitiveType code{};
        if (!ReadPrimitiveCode(code, false) || !ReadPrimitive(code, out))
            return false;
        Note(type, offset, 0, static_cast<int32_t>(code));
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
    // Marked inline because the record stood in the slot itself. Open pushes at most a frame; the
    // nested members are read by later steps.
    out = Value::OfObject(nested, true);
    return Open(nested);
}

// Pushes an object whose member or element records still follow.
bool Reader::Open(Object* object)
{
    size_t count = 0;
    if (object->IsClass())
        count = object->m_ValueCount;
    else if (object->IsArray() && !object->HasRawElements())
        count = object->m_Length;
    // Strings, raw arrays and empty objects are already complete and get no frame.
    if (count == 0)
        return true;
    m_Stack.push_back({object, 0, count, m_Slots.size(), false});
    return true;
}

bool Reader::Step()
{
    Frame& frame = m_Stack.back();
    if (frame.next >= frame.count) {
        // Close has to come before the pop, as frame refers to the entry being removed.
        Close(frame);
        m_Stack.pop_back();
        return true;
    }
    return frame.object->IsArray() ? StepArray(frame) : StepClass(frame);
}

// Members are read in a row until one opens a nested object (whose frame then goes on top) or the
// class is done; primitive ones in place, as most members are.
bool Reader::StepClass(Frame& frame)
{
    Object& object = *frame.object;
    const FieldType* types = object.m_Info->memberTypes.data();
    const size_t depth = m_Stack.size();
    while (frame.next < frame.count) {
        // Advanced before reading, because ReadSlot may push onto m_Stack and leave frame
        // dangling; the stored position is then already the member to resume at.
        const size_t i = frame.next++;
        if (types[i].binary == BinaryType::Primitive) {
            if (!ReadPrimitive(types[i].primitive, object.m_Values[i]))
                return false;
            continue;
        }
        int32_t run = 0;
        if (!ReadSlot(object, i, false, object.m_Values[i], run))
            return false;
        if (m_Stack.size() != depth)
            return true;  // `frame` may have moved
    }
    return true;
}

// Element slots likewise, each on the scratch stack.
bool Reader::StepArray(Frame& frame)
{
    Object& object = *frame.object;
    const size_t depth = m_Stack.size() - 1;
    const size_t count = frame.count;
    while (m_Stack[depth].next < count) {
        const size_t at = m_In.Offset();
        const size_t first = m_Stack[depth].next;
        // Slots and elements part ways after a null run: ten elements stored as a reference, a run
        // of 8 and a reference take slots 0, 1, 2 with first elements 0, 1, 9.
        const size_t slot = m_Slots.size() - m_Stack[depth].scratch;
        m_Slots.emplace_back();
        m_SlotStart.push_back(static_cast<uint32_t>(first));
        // ReadSlot may push a nested frame (moving `frame`) whose own slots follow this one.
        int32_t run = 0;
        Value v;
        if (!ReadSlot(object, slot, true, v, run))
            return false;
        Frame& self = m_Stack[depth];
        m_Slots[self.scratch + slot] = v;
        const size_t span = run > 0 ? static_cast<size_t>(run) : 1;
        // first is below count here, so the subtraction cannot wrap. With 10 elements and first at
        // 4, a run of 6 fits and 7 fails.
        if (span > count - first)
            return Fail(at, "a null run of " + std::to_string(run) + " overflows array " + std::to_string(object.m_Id));
        self.next = first + span;
        self.runs |= run > 0;
        if (m_Stack.size() != depth + 1)
            return true;
    }
    return true;
}

// A closed array's slots move from the scratch stack into the document.
void Reader::Close(const Frame& frame)
{
    Object& object = *frame.object;
    if (!object.IsArray())
        return;
    // Arrays close innermost first, so all slots from scratch upwards belong to this one.
    const size_t n = m_Slots.size() - frame.scratch;
    object.m_Values = m_Doc.m_Arena.Make<Value>(n);
    object.m_ValueCount = n;
    std::copy(m_Slots.begin() + static_cast<std::ptrdiff_t>(frame.scratch), m_Slots.end(), object.m_Values);
    // Without runs slot i is element i, so the table of first elements is stored only when it says
    // more.
    if (frame.runs) {
        uint32_t* starts = m_Doc.m_Arena.Make<uint32_t>(n);
        std::copy(m_SlotStart.begin() + static_cast<std::ptrdiff_t>(frame.scratch), m_SlotStart.end(), starts);
        object.m_SlotStart = starts;
    }
    m_Slots.resize(frame.scratch);
    m_SlotStart.resize(frame.scratch);
}

// Runs once the stack is empty, because an array's m_Values is allocated only in Close. A single
// unresolved id refuses the whole stream.
bool Reader::Link()
{
    for (const PendingRef& ref : m_Pending) {
        Object* const* target = m_Doc.m_ById.Find(ref.id);
        if (!target)
            return Fail(ref.offset,
                        "reference to object " + std::to_string(ref.id) + ", which the stream never defines");
        ref.holder->m_Values[ref.index].m_Object = *target;
    }
    if (!LinkLibraries())
        return false;
    // A root id without an object is tolerated only when m_Messages has entries; otherwise the
    // error points at offset 1, where the id follows the header's type byte.
    if (const Object* root = m_Doc.Find(m_Doc.m_RootId))
        m_Doc.m_Root = root;
    else if (m_Doc.m_Messages.empty())
        return Fail(1, "the root id " + std::to_string(m_Doc.m_RootId) + " names no object");
    return true;
}

bool Reader::LinkLibrary(int32_t id, std::string_view& name, size_t offset, const char* user, std::string_view subject)
{
    if (const std::string_view* found = m_Doc.m_Libraries.Find(id)) {
        name = *found;
        return true;
    }
    return Fail(offset, std::string(user).append(subject) + " names library " + std::to_string(id) +
                            ", which the stream never declares");
}

// Library ids become names once the whole stream is read, so a library may even follow its first use.
bool Reader::LinkLibraries()
{
    for (size_t c = 0; c < m_Doc.m_Classes.size(); ++c) {
        ClassInfo& ci = *m_Doc.m_Classes[c];
        const Object* declaring = m_Doc.Find(ci.metadataId);
        const size_t offset = declaring ? declaring->m_Offset : 0;
        if (!ci.system && !LinkLibrary(ci.libraryId, ci.library, offset, "class ", ci.name))
            return false;
        // m_ClassTypes runs parallel to m_Classes, so entry c holds the writable member types of
        // this class.
        for (FieldType *t = m_ClassTypes[c], *end = t + ci.memberTypes.size(); t != end; ++t)
            if (t->binary == BinaryType::Class &&
                !LinkLibrary(t->libraryId, t->library, offset, "a member of ", ci.name))
                return false;
    }
    // Arrays of a class name a library too, outside any ClassInfo, so the loop above does not
    // reach them.
    for (const auto& [type, array] : m_ClassElements)
        if (!LinkLibrary(type->libraryId, type->library, array->m_Offset, "array ", std::to_string(array->m_Id)))
            return false;
    return true;
}

// On failure out is an empty document and error holds the reason, so nothing half-linked gets to
// the caller. With borrowBytes the document keeps pointing into bytes, which must then outlive it.
bool Read(std::span<const uint8_t> bytes, Document& out, std::string& error, const ReadOptions& options)
{
    out = Document();
    error.clear();
    try {
        // Built inside the try, since copying the input can already run out of memory.
        Reader reader(bytes, out, options);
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
