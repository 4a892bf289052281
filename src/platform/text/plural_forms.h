#pragma once
// A PO file's Plural-Forms rule ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);"): the C expression
// that picks, for a number, which of a plural entry's translations to show.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class PluralForms {
  public:
    // English's rule: one form for 1, the other for every other number.
    PluralForms();
    // The header's value; nullopt for a rule that does not read (the message says where).
    static std::optional<PluralForms> Parse(std::string_view header, std::string* error = nullptr);

    int count() const { return count_; }
    // The form for n, always within [0, count()): a rule that answers outside it gets the last form.
    int FormFor(int64_t n) const;

    struct Node {
        enum class Op { Number, N, Not, Neg, Mul, Div, Mod, Add, Sub, Lt, Gt, Le, Ge, Eq, Ne, And, Or, If };
        Op op = Op::Number;
        int64_t value = 0;
        int a = -1, b = -1, c = -1;  // operands, as indices into nodes_
    };

  private:
    int64_t Eval(int node, int64_t n) const;
    int count_ = 2;
    std::vector<Node> nodes_;
    int root_ = -1;
};

}  // namespace velmora
