#pragma once

#include <algorithm>
#include <iterator>
#include <mutex>
#include <vector>

namespace fire {

// The objects of one class alive in this process, in the order they were made: a check
// that must reach every dataset or statement of the program walks them. The class notes
// each object as it is made and forgets it as it goes.
template <typename T> class LiveObjects {
public:
    static void made(const T* object)
    {
        State& s = state();
        const std::lock_guard<std::mutex> guard(s.lock);
        s.objects.push_back(object);
    }
    static void gone(const T* object)
    {
        State& s = state();
        const std::lock_guard<std::mutex> guard(s.lock);
        // Objects mostly go in the reverse order of their making: look from the newest.
        const auto found = std::find(s.objects.rbegin(), s.objects.rend(), object);
        if (found != s.objects.rend())
            s.objects.erase(std::next(found).base());
    }
    static std::vector<const T*> all()
    {
        State& s = state();
        const std::lock_guard<std::mutex> guard(s.lock);
        return s.objects;
    }

private:
    struct State {
        std::mutex lock;
        std::vector<const T*> objects;
    };
    static State& state()
    {
        static State s;
        return s;
    }
};

} // namespace fire
