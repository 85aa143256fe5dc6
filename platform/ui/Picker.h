#pragma once
// The one picker protocol: a modal chooser takes a request (sort order, start text, filters)
// and hands back an optional choice; nullopt means nothing was chosen. Each picker is a
// free function over a Picker<Request, Choice> point, so tests replace the window:
//
//   struct KlantKeuze { db::Value KlantenID; QString Naam; ... };
//   std::optional<KlantKeuze> pickKlant(const KlantPick& r)
//   {
//       return ui::Picker<KlantPick, KlantKeuze>::run(r, [](const KlantPick& r) {
//           auto& f = sharedForm<FrmKlanten>(); ... ui::showModal(&f); return f.choice(); });
//   }
//
//   // in a test
//   ui::ScopedPick<KlantPick, KlantKeuze> fake([](const KlantPick&) { return KlantKeuze{...}; });
#include <functional>
#include <optional>
#include <utility>

namespace ui {

template <class Request, class Choice>
class Picker {
public:
    using Fn = std::function<std::optional<Choice>(const Request&)>;

    // The replacement when one is installed, else the real chooser.
    static std::optional<Choice> run(const Request& r, const Fn& real)
    {
        if (replacement())
            return replacement()(r);
        return real(r);
    }
    static Fn& replacement()
    {
        static Fn f;
        return f;
    }
};

// Installs a replacement for the life of the object (tests).
template <class Request, class Choice>
class ScopedPick {
public:
    explicit ScopedPick(typename Picker<Request, Choice>::Fn f)
        : saved_(std::exchange(Picker<Request, Choice>::replacement(), std::move(f))) {}
    ~ScopedPick() { Picker<Request, Choice>::replacement() = std::move(saved_); }
    ScopedPick(const ScopedPick&) = delete;
    ScopedPick& operator=(const ScopedPick&) = delete;

private:
    typename Picker<Request, Choice>::Fn saved_;
};

} // namespace ui
