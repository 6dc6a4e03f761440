#pragma once
// RingQueue: a first-in, first-out queue on one growing buffer. Unlike
// std::deque it keeps its storage when it empties and refills, so a queue
// that cycles the same number of items (the run's pool and its live
// pieces) allocates nothing once it has grown to its working size.

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class RingQueue {
public:
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }
    size_t capacity() const { return items_.size(); }

    T& front() { return items_[head_]; }
    const T& front() const { return items_[head_]; }
    // The i-th item from the front.
    T& operator[](size_t i) { return items_[(head_ + i) % items_.size()]; }
    const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }

    void push(T item) {
        if (count_ == items_.size()) grow();
        items_[(head_ + count_) % items_.size()] = std::move(item);
        ++count_;
    }
    T pop() {
        T item = std::move(items_[head_]);
        items_[head_] = T();
        head_ = (head_ + 1) % items_.size();
        --count_;
        return item;
    }
    void reserve(size_t n) {
        while (items_.size() < n) grow();
    }

private:
    void grow() {
        std::vector<T> bigger(items_.empty() ? 16 : items_.size() * 2);
        for (size_t i = 0; i < count_; ++i) bigger[i] = std::move((*this)[i]);
        items_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> items_;
    size_t head_ = 0;
    size_t count_ = 0;
};
