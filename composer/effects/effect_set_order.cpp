// The edits of an effect set that keep its order numbers.
#include "composer/effects/effect_set_order.h"

#include <vector>

#include "composer/effects/effect_kinds.h"
#include "composer/engine/random_id.h"

namespace songloom {

namespace {

// Runs act.template operator()<Effect>() on the kind's type; false for a kind that is none.
template <typename Act>
bool OnKind(int32_t kind, Act&& act) {
  // Returning true at the matching kind ends the search. The result therefore says that the kind
  // exists, not that act changed anything.
  return ForEachEffectKind([&]<typename Effect>() {
    if (EffectKindTraits<Effect>::Kind != kind) return false;
    act.template operator()<Effect>();
    return true;
  });
}

// Calls renumber(OrderNo) for every effect of the set.
template <typename Renumber>
void ForEveryOrderNo(EffectSetType& set, Renumber&& renumber) {
  // The visitor returns false so that the walk goes on through all five kinds. Each number is
  // passed by reference, so renumber can change it in place.
  ForEachEffectKind([&]<typename Effect>() {
    using Traits = EffectKindTraits<Effect>;
    for (int32_t i = 1; i <= Traits::Count(set); ++i) renumber(Traits::List(set)[i].OrderNo);
    return false;
  });
}

// Lists count from 1; an index of 0 or beyond the count names no effect, and the callers then
// leave the set alone.
template <typename Effect>
bool NamesEffect(EffectSetType& set, int32_t index) {
  return index >= 1 && index <= EffectKindTraits<Effect>::Count(set);
}

// Appends effect as the last of its list and of the order.
template <typename Effect>
void Append(EffectSetType& set, const Effect& effect) {
  using Traits = EffectKindTraits<Effect>;
  // The count is a reference into the set and is raised first, because both the resize and the
  // total below must include the new effect. With two volume effects and one echo, a second echo
  // gets order number 4, whatever number the copied effect carried.
  int32_t& count = Traits::Count(set);
  ++count;
  Traits::List(set).RedimPreserve(count);
  Traits::List(set)[count] = effect;
  Traits::List(set)[count].OrderNo = Effect_TotalCount(set);
}

}  // namespace

// Order numbers run from 1 to this total across all kinds together, not within one kind.
int32_t Effect_TotalCount(const EffectSetType& set) {
  return set.VolPanCount + set.EqualizerCount + set.EchoCount + set.WowCount + set.ReverseCount;
}

EffectSetType EffectSet_MakeNew() {
  EffectSetType set;
  set.SetName = "New";
  set.Changed = false;
  set.ChangeStamp = Get_RandomId();
  ForEachEffectKind([&]<typename Effect>() {
    EffectKindTraits<Effect>::List(set).Redim(0);
    return false;
  });
  return set;
}

bool EffectSet_AppendNew(EffectSetType& set, int32_t kind) {
  return OnKind(kind, [&]<typename Effect>() {
    Effect effect;
    EffectKindTraits<Effect>::Defaults(effect);
    Append(set, effect);
  });
}

bool EffectSet_AppendClone(EffectSetType& set, int32_t kind, int32_t index) {
  bool added = false;
  OnKind(kind, [&]<typename Effect>() {
    if (!NamesEffect<Effect>(set, index)) return;
    // A copy, not a reference: Append resizes the very list that the source lies in.
    const Effect source = EffectKindTraits<Effect>::List(set)[index];
    Append(set, source);
    added = true;
  });
  return added;
}

void EffectSet_RemoveEffect(EffectSetType& set, int32_t kind, int32_t index) {
  OnKind(kind, [&]<typename Effect>() {
    using Traits = EffectKindTraits<Effect>;
    if (!NamesEffect<Effect>(set, index)) return;
    NumberedArray<Effect>& list = Traits::List(set);
    int32_t& count = Traits::Count(set);
    // The number is read before the shift below overwrites this element.
    const int32_t gone = list[index].OrderNo;
    for (int32_t i = index; i < count; ++i) list[i] = std::move(list[i + 1]);
    --count;
    list.RedimPreserve(count);
    // Closes the gap across all kinds. If one kind holds numbers 1 and 3 and another 2 and 4,
    // removing number 1 leaves 2 in the first and 1 and 3 in the second.
    ForEveryOrderNo(set, [gone](int32_t& order_no) {
      if (order_no > gone) --order_no;
    });
  });
}

// Only order numbers change; each effect keeps its place in its kind's list, so indexes held
// elsewhere still name the same effect. An unknown kind or index leaves c at 0 and the order as it
// was, as does moving the first up or the last down.
void EffectSet_MoveEffect(EffectSetType& set, int32_t kind, int32_t index, int32_t direction) {
  int32_t c = 0;
  OnKind(kind, [&]<typename Effect>() {
    if (NamesEffect<Effect>(set, index)) c = EffectKindTraits<Effect>::List(set)[index].OrderNo;
  });
  const int32_t n = Effect_TotalCount(set);
  // The new number of each order number 1..N; element 0 unused.
  std::vector<int32_t> renumbered(static_cast<size_t>(n) + 1);
  for (int32_t i = 0; i <= n; ++i) renumbered[i] = i;
  if (c >= 1 && c <= n) {
    if (direction == 1 && c > 1) {
      renumbered[c] = c - 1;
      renumbered[c - 1] = c;
    } else if (direction == 2 && c < n) {
      renumbered[c] = c + 1;
      renumbered[c + 1] = c;
    } else if (direction == 3 && c >= 2) {
      renumbered[c] = 1;
      // Those ahead of the effect each step back by one: with four effects and c = 3, numbers 1,
      // 2, 3, 4 become 2, 3, 1, 4.
      for (int32_t i = 1; i < c; ++i) renumbered[i] = i + 1;
    } else if (direction == 4 && c < n) {
      renumbered[c] = n;
      // Those behind it each step forward: with four effects and c = 2, numbers 1, 2, 3, 4 become
      // 1, 4, 2, 3.
      for (int32_t i = c + 1; i <= n; ++i) renumbered[i] = i - 1;
    }
  }
  // The complete table is applied in one pass, so no effect is renumbered twice. The range test
  // keeps the lookup inside the table and leaves other numbers untouched.
  ForEveryOrderNo(set, [&](int32_t& order_no) {
    if (order_no >= 1 && order_no <= n) order_no = renumbered[order_no];
  });
}

}  // namespace songloom
