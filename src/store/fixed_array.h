#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>

namespace store {

// An array of N elements allocated once. Plain records (no texts) come from a
// zero-filled allocation that the system maps on demand, so an array that is
// large by capacity costs resident memory only for the elements really written.
template <class T, std::size_t N> class FixedArray {
public:
    static constexpr bool kPlain = std::is_trivially_copyable_v<T> &&
                                   std::is_trivially_default_constructible_v<T> &&
                                   std::is_trivially_destructible_v<T>;

    FixedArray() {
        if constexpr (kPlain) {
            data_ = static_cast<T*>(std::calloc(N, sizeof(T)));
            if (!data_)
                throw std::bad_alloc();
        } else {
            data_ = new T[N]();
        }
    }
    ~FixedArray() {
        if constexpr (kPlain)
            std::free(data_);
        else
            delete[] data_;
    }
    FixedArray(const FixedArray&) = delete;
    FixedArray& operator=(const FixedArray&) = delete;

    static constexpr std::size_t size() { return N; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* data() { return data_; }
    const T* data() const { return data_; }

private:
    T* data_ = nullptr;
};

} // namespace store
