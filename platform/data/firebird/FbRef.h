#pragma once

namespace fire::fb {

// A counted reference to a client interface (a transaction, a blob): taken with addRef,
// given back on destruction, so that no pointer outlives the object it points to.
template <typename T> class Ref {
public:
    Ref() = default;
    explicit Ref(T* borrowed) : p_(borrowed)
    {
        if (p_)
            p_->addRef();
    }
    ~Ref() { reset(); }
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void reset()
    {
        if (p_)
            p_->release();
        p_ = nullptr;
    }
    void assign(T* borrowed)
    {
        if (borrowed)
            borrowed->addRef();
        reset();
        p_ = borrowed;
    }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_ = nullptr;
};

} // namespace fire::fb
