#pragma once

#include <cstddef>
#include <vector>

// A bounded queue that keeps the newest entries: pushing into a full ring
// drops the oldest. Storage grows with use up to the capacity, so an unused
// trace costs nothing.
template <typename T> class TRing
{
public:
    explicit TRing(std::size_t capacity) : capacity_(capacity) {}

    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    bool Full() const { return size_ == capacity_; }

    void Push(T value)
    {
        if (store_.size() < capacity_) {
            store_.push_back(std::move(value));
            ++size_;
            return;
        }
        store_[(first_ + size_) % capacity_] = std::move(value);
        if (size_ < capacity_)
            ++size_;
        else
            first_ = (first_ + 1) % capacity_;
    }

    // The oldest entry; the ring must not be empty.
    T PopFront()
    {
        T value = std::move(store_[first_]);
        first_ = (first_ + 1) % capacity_;
        --size_;
        return value;
    }

    // Entry i counted from the oldest.
    const T& operator[](std::size_t i) const { return store_[(first_ + i) % capacity_]; }

    void Clear()
    {
        store_.clear();
        first_ = size_ = 0;
    }

private:
    std::size_t capacity_;
    std::vector<T> store_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};
