#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

// An element of a record list that is found by its id.
class IRecord {
public:
    virtual ~IRecord() = default;
    virtual int32_t GetId() const = 0;

protected:
    IRecord() = default;
    IRecord(const IRecord&) = default;
    IRecord& operator=(const IRecord&) = default;
};

// The id-keyed list operations shared by every record. The lists keep their stored order: the first
// element with an id is the one found, and a new id goes to the end. None of them saves; the caller saves
// the record that owns the list.
class PrstDataUtil {
public:
    template <std::derived_from<IRecord> T>
    static int32_t RecordIndexOf(const std::vector<T>& list, int32_t id) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].GetId() == id) return static_cast<int32_t>(i);
        return -1;
    }

    // Value records: a copy of the element, or no value.
    template <std::derived_from<IRecord> T>
    static std::optional<T> GetRecord(const std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        if (index < 0) return std::nullopt;
        return list[static_cast<size_t>(index)];
    }

    // Replaces the element with the record's id, or appends the record.
    template <std::derived_from<IRecord> T>
    static void SetRecord(std::vector<T>& list, const T& record) {
        const int32_t index = RecordIndexOf(list, record.GetId());
        if (index < 0)
            list.push_back(record);
        else
            list[static_cast<size_t>(index)] = record;
    }

    // Class records: the element itself (valid until the list next changes), or null.
    template <std::derived_from<IRecord> T>
    static T* GetClassRecord(std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
    }
    template <std::derived_from<IRecord> T>
    static const T* GetClassRecord(const std::vector<T>& list, int32_t id) {
        const int32_t index = RecordIndexOf(list, id);
        return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
    }

    template <std::derived_from<IRecord> T>
    static void SetClassRecord(std::vector<T>& list, const T& record) {
        SetRecord(list, record);
    }
};
