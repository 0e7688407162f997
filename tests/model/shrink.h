#pragma once

// Delta debugging: cut a failing list down to a small one that still fails.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace model {

// Removes ever smaller chunks while `stillFails` holds for what is left;
// stops at a list from which no single item can go, or when `budget` tries
// are spent. `tries`, if given, counts the calls of `stillFails`.
template <typename T, typename StillFails>
std::vector<T> shrink(std::vector<T> items, StillFails stillFails, int budget,
                      int* tries = nullptr) {
    std::size_t parts = 2;
    int used = 0;
    while (!items.empty() && used < budget) {
        parts = std::min(parts, items.size());
        const std::size_t chunk = (items.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t begin = 0; begin < items.size() && used < budget; begin += chunk) {
            const std::size_t end = std::min(begin + chunk, items.size());
            std::vector<T> rest(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(begin));
            rest.insert(rest.end(), items.begin() + static_cast<std::ptrdiff_t>(end), items.end());
            ++used;
            if (stillFails(rest)) {
                items = std::move(rest);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (chunk == 1) {
                break;
            }
            parts *= 2;
        }
    }
    if (tries) {
        *tries = used;
    }
    return items;
}

// Tries dropping every item of one kind at once, kind by kind: a quick first
// cut before the item-by-item search. `kindOf` maps an item to a small int.
template <typename T, typename KindOf, typename StillFails>
std::vector<T> dropKinds(std::vector<T> items, KindOf kindOf, int kinds, StillFails stillFails,
                         int* tries = nullptr) {
    for (int kind = 0; kind < kinds; ++kind) {
        std::vector<T> rest;
        for (const T& item : items) {
            if (kindOf(item) != kind) {
                rest.push_back(item);
            }
        }
        if (rest.size() == items.size()) {
            continue;
        }
        if (tries) {
            ++*tries;
        }
        if (stillFails(rest)) {
            items = std::move(rest);
        }
    }
    return items;
}

} // namespace model
