/*
 * Compiles a plural rule into a flat array of expression nodes and evaluates it for a number to
 * pick a translation form. Parse() cuts the count and the expression out of the header text and
 * runs the recursive descent parser, which appends nodes straight into the new object. Nodes refer
 * to their operands by index, so the array can grow or be copied without breaking the tree.
 * FormFor() then walks the tree from root_ and brings the answer into the valid range.
 */
#include "platform/text/plural_forms.h"

#include <cctype>
#include <stdexcept>

namespace velmora {
namespace {
using Op = PluralForms::Node::Op;

// A recursive descent over C's precedence levels; the rules translators write are a few dozen characters,
// and the depth is capped so a hostile file cannot run the stack out.
class Parser {
  public:
    Parser(std::string_view text, std::vector<PluralForms::Node>& nodes) : s_(text), nodes_(nodes) {}

    // Returns the index of the node for a whole expression. Both branches of ?: recurse here, so a
    // chain such as a ? 0 : b ? 1 : 2 groups to the right as in C.
    int Expression() {
        // Expression and Unary share this counter, so each pair of parentheses costs two levels:
        // 31 nested pairs still parse and 32 do not.
        if (++depth_ > 64) throw std::invalid_argument("nested too deeply");
        int cond = Binary(0);
        Skip();
        if (Eat('?')) {
            int yes = Expression();
            Skip();
            if (!Eat(':')) throw std::invalid_argument("':' expected");
            int no = Expression();
            cond = Add({Op::If, 0, cond, yes, no});
        }
        --depth_;
        return cond;
    }
    bool AtEnd() {
        Skip();
        return i_ >= s_.size();
    }
    size_t pos() const { return i_; }

  private:
    struct Level {
        std::string_view token;
        Op op;
        int precedence;
    };
    // The search takes the first match, so "<=" and ">=" must stand before "<" and ">". Otherwise
    // "<" would match and leave a stray '=' behind.
    static constexpr Level kBinary[] = {
        {"||", Op::Or, 0}, {"&&", Op::And, 1}, {"==", Op::Eq, 2}, {"!=", Op::Ne, 2}, {"<=", Op::Le, 3},
        {">=", Op::Ge, 3}, {"<", Op::Lt, 3},   {">", Op::Gt, 3},  {"+", Op::Add, 4}, {"-", Op::Sub, 4},
        {"*", Op::Mul, 5}, {"/", Op::Div, 5},  {"%", Op::Mod, 5},
    };

    // Reads operands one precedence level tighter, then folds in operators of its own level from
    // left to right, so 10 - 3 - 2 becomes (10 - 3) - 2 = 5. Past the tightest level, 5, it hands
    // over to Unary.
    int Binary(int minPrecedence) {
        if (minPrecedence > 5) return Unary();
        int left = Binary(minPrecedence + 1);
        for (;;) {
            Skip();
            const Level* found = nullptr;
            for (const Level& l : kBinary)
                if (l.precedence == minPrecedence && s_.substr(i_, l.token.size()) == l.token) {
                    found = &l;
                    break;
                }
            if (!found) return left;
            i_ += found->token.size();
            int right = Binary(minPrecedence + 1);
            left = Add({found->op, 0, left, right});
        }
    }
    int Unary() {
        Skip();
        if (++depth_ > 64) throw std::invalid_argument("nested too deeply");
        int result;
        if (Eat('!')) {
            result = Add({Op::Not, 0, Unary()});
        } else if (Eat('-')) {
            result = Add({Op::Neg, 0, Unary()});
        } else if (Eat('(')) {
            result = Expression();
            Skip();
            if (!Eat(')')) throw std::invalid_argument("')' expected");
        } else if (Eat('n')) {
            result = Add({Op::N});
        } else if (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
            int64_t v = 0;
            while (i_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i_]))) {
                // Tested before each further digit, so the largest number that can be read is
                // 10000000009 and v stays far inside int64_t.
                if (v > 1'000'000'000) throw std::invalid_argument("number too large");
                v = v * 10 + (s_[i_++] - '0');
            }
            result = Add({Op::Number, v});
        } else {
            throw std::invalid_argument("a number, n or '(' expected");
        }
        --depth_;
        return result;
    }
    void Skip() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Does not skip spaces itself; callers run Skip() first where spaces may stand.
    bool Eat(char c) {
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    // Operands are added before the node that uses them, so the indices a node holds are already
    // valid.
    int Add(PluralForms::Node node) {
        nodes_.push_back(node);
        return static_cast<int>(nodes_.size() - 1);
    }

    std::string_view s_;
    std::vector<PluralForms::Node>& nodes_;
    size_t i_ = 0;
    int depth_ = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    // The closing ';' must go, because the parser has no such token and would report it as text
    // after the expression.
    while (!s.empty() && (std::isspace(static_cast<unsigned char>(s.back())) || s.back() == ';'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

PluralForms::PluralForms() {
    // The tree for n != 1: node 2 compares node 0 with node 1. A count of 1 gives 0 and a count of
    // 5 gives 1.
    nodes_ = {{Node::Op::N}, {Node::Op::Number, 1}, {Node::Op::Ne, 0, 0, 1}};
    root_ = 2;
}

std::optional<PluralForms> PluralForms::Parse(std::string_view header, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<PluralForms> {
        if (error) *error = why;
        return std::nullopt;
    };
    const size_t np = header.find("nplurals=");
    // Starts after the nine characters of "nplurals=", so the rule has to follow the count.
    const size_t pl = header.find("plural=", np == std::string_view::npos ? 0 : np + 9);
    if (np == std::string_view::npos || pl == std::string_view::npos)
        return fail("nplurals= and plural= expected");
    PluralForms forms;
    forms.nodes_.clear();
    std::string_view countText = header.substr(np + 9);
    countText = Trim(countText.substr(0, countText.find(';')));
    // One digit is all that is accepted, so a missing ';' after the count fails here too, since
    // countText then runs on into the rule.
    if (countText.empty() || countText.size() > 1 || countText[0] < '1' || countText[0] > '6')
        return fail("nplurals is not a number from 1 to 6");
    forms.count_ = countText[0] - '0';
    std::string_view rule = Trim(header.substr(pl + 7));
    try {
        Parser parser(rule, forms.nodes_);
        forms.root_ = parser.Expression();
        // Expression() stops quietly at the first thing it cannot use, so leftover text has to be
        // looked for.
        if (!parser.AtEnd())
            return fail("plural= has more after its expression at " + std::to_string(parser.pos()));
    } catch (const std::invalid_argument& e) {
        return fail(std::string("plural=: ") + e.what());
    }
    return forms;
}

int PluralForms::FormFor(int64_t n) const {
    if (n < 0) n = -n;
    const int64_t form = Eval(root_, n);
    // A rule that yields 5 with two forms gives form 1.
    return form >= 0 && form < count_ ? static_cast<int>(form) : count_ - 1;
}

int64_t PluralForms::Eval(int i, int64_t n) const {
    const Node& x = nodes_[static_cast<size_t>(i)];
    switch (x.op) {
        case Op::Number:
            return x.value;
        case Op::N:
            return n;
        case Op::Not:
            return !Eval(x.a, n);
        case Op::Neg:
            return -Eval(x.a, n);
        case Op::If:
            return Eval(x.a, n) ? Eval(x.b, n) : Eval(x.c, n);
        case Op::And:
            return Eval(x.a, n) && Eval(x.b, n);
        case Op::Or:
            return Eval(x.a, n) || Eval(x.b, n);
        // The operators left all have two operands. The others had to return above: their unused
        // operands are -1, which is no index, and &&, || and ?: evaluate only what C would.
        default:
            break;
    }
    const int64_t a = Eval(x.a, n), b = Eval(x.b, n);
    switch (x.op) {
        case Op::Mul:
            return a * b;
        case Op::Div:
            return b == 0 ? 0 : a / b;  // a rule dividing by zero picks form 0, not a crash
        case Op::Mod:
            return b == 0 ? 0 : a % b;
        case Op::Add:
            return a + b;
        case Op::Sub:
            return a - b;
        // Comparisons give 0 or 1, so a bare comparison can serve as a whole two-form rule.
        case Op::Lt:
            return a < b;
        case Op::Gt:
            return a > b;
        case Op::Le:
            return a <= b;
        case Op::Ge:
            return a >= b;
        case Op::Eq:
            return a == b;
        case Op::Ne:
            return a != b;
        default:
            return 0;
    }
}

}  // namespace velmora
