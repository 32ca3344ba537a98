#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Page commands as data. Each kind of web screen (and the native interface) declares one table: a row per command
// with its name as the page sends it, the number of parameters it takes, whether any page may send it or only a
// trusted one, and a small handler. A table may extend the table of the kind it is made from; its own rows come first.
// The one dispatcher looks a parsed command up and runs the row that takes it. Main thread only.

// The parameters a row takes: a fixed number or a lower bound.
struct PageArity {
    size_t least = 0;
    size_t most = std::numeric_limits<size_t>::max();

    bool fits(size_t count) const { return count >= least && count <= most; }
    bool operator==(const PageArity&) const = default;

    static constexpr PageArity any() { return {}; }
    static constexpr PageArity exactly(size_t count) { return {count, count}; }
    static constexpr PageArity atLeast(size_t count) { return {count}; }
};

// Who may send a row's command: a trusted page only (the package in use, the broker's stations), or any page the
// screen shows (commands that act on the screen itself).
enum class PageSender { trusted, any };

// What a command whose parameters do not fit its row does: nothing, or goes on to the table the row's table extends.
enum class PageUnfit { ignored, passedOn };

// A command on its way through a table: its name and its parameters (as the bridge split them at colons).
class PageCall {
public:
    PageCall(const std::string& name, const std::vector<std::string>& parameters) : name_(name), args_(parameters) {}

    const std::string& name() const { return name_; }
    const std::vector<std::string>& args() const { return args_; }
    size_t size() const { return args_.size(); }
    const std::string& operator[](size_t index) const { return args_[index]; }
    // The parameters from `from` on, joined again with the colons the split removed (empty past the end).
    std::string joinedFrom(size_t from) const {
        std::string text;
        for (size_t i = from; i < args_.size(); ++i) {
            if (i > from) text += ":";
            text += args_[i];
        }
        return text;
    }
    // The handler leaves the command to the extended table (a mode it does not handle itself).
    void passOn() { passedOn_ = true; }
    bool passedOn() const { return passedOn_; }
    void resume() { passedOn_ = false; }

private:
    const std::string& name_;
    const std::vector<std::string>& args_;
    bool passedOn_ = false;
};

template <class Target>
struct PageCommand {
    std::string name;
    PageArity arity;
    std::function<void(Target&, PageCall&)> handler;
    PageSender sender = PageSender::trusted;
    PageUnfit unfit = PageUnfit::ignored;
};

template <class Target>
class PageCommandTable {
public:
    using Row = PageCommand<Target>;

    explicit PageCommandTable(std::vector<Row> rows, const PageCommandTable* extends = nullptr)
        : rows_(std::move(rows)), extends_(extends) {}

    const std::vector<Row>& rows() const { return rows_; }
    const PageCommandTable* extends() const { return extends_; }

    // The row that takes the name first: this table's own, then the extended table's; null for an unknown name.
    const Row* find(std::string_view name) const {
        for (const auto* table = this; table; table = table->extends_)
            if (const auto* row = table->ownRow(name)) return row;
        return nullptr;
    }

    // Whether any page may send the command (an unknown name: no).
    bool fromAnyPage(std::string_view name) const {
        const auto* row = find(name);
        return row && row->sender == PageSender::any;
    }

    // Runs the command through the rows of its name, own table first. A row whose parameters fit runs its handler,
    // and the command stops there unless the handler passes it on; a row whose parameters do not fit stops it, or
    // passes it on when the row says so. Answers whether a handler ran and kept the command.
    bool dispatch(Target& target, const std::string& name, const std::vector<std::string>& parameters) const {
        PageCall call(name, parameters);
        for (const auto* table = this; table; table = table->extends_) {
            const auto* row = table->ownRow(name);
            if (!row) continue;
            if (!row->arity.fits(call.size())) {
                if (row->unfit == PageUnfit::passedOn) continue;
                return false;
            }
            call.resume();
            row->handler(target, call);
            if (!call.passedOn()) return true;
        }
        return false;
    }

    // Every name the table takes, own rows first, each once.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto* table = this; table; table = table->extends_)
            for (const auto& row : table->rows_)
                if (std::find(all.begin(), all.end(), row.name) == all.end()) all.push_back(row.name);
        return all;
    }

private:
    const Row* ownRow(std::string_view name) const {
        for (const auto& row : rows_)
            if (row.name == name) return &row;
        return nullptr;
    }

    std::vector<Row> rows_;
    const PageCommandTable* extends_;
};

// A handler written for a kind of screen whose table is typed by the kind it is made from: only screens of that kind
// dispatch through the table, so the narrowing holds.
template <class Target, class Screen>
std::function<void(Target&, PageCall&)> forKind(void (*handler)(Screen&, PageCall&)) {
    return [handler](Target& target, PageCall& call) { handler(static_cast<Screen&>(target), call); };
}
