/*
 * The walk of one statement through its layout, shared by the write and the
 * read statement. Fields are visited in order and repeated as their counts and
 * groups say; when the layout runs out while data remain, the statement goes
 * on in a new record from the reversion point, a group re-entered there being
 * repeated its full count again.
 *
 * The handler supplies:
 *   bool more()                  data (values or destinations) remain
 *   bool field(const LayoutItem&) one field; false ends the statement here
 *   void literal(std::string_view), void skip(int), void nextRecord()
 *   void noField()               data remain but the layout from its reversion
 *                                point has no field for them (does not return)
 */
#pragma once

#include "console/record_layout.h"

namespace console {

template <typename Handler>
void walkLayout(const RecordLayout& layout, Handler& handler) {
    struct Frame {
        int open;       // index of the group's GroupOpen item
        int remaining;  // passes still to make through the group
    };
    Frame frames[MAX_GROUP_DEPTH];
    int depth = 0;
    int position = 0;
    bool fieldSinceStart = false;  // a field took data since the walk (re)started
    for (;;) {
        if (position == layout.itemCount) {
            if (!handler.more()) return;
            if (!fieldSinceStart) handler.noField();
            fieldSinceStart = false;
            handler.nextRecord();
            position = layout.reversionItem;
            depth = 0;
            continue;
        }
        const LayoutItem& item = layout.items[position];
        switch (item.kind) {
            case ItemKind::GroupOpen:
                frames[depth++] = {position, item.repeat};
                break;
            case ItemKind::GroupClose:
                if (--frames[depth - 1].remaining > 0) {
                    position = frames[depth - 1].open;
                } else {
                    --depth;
                }
                break;
            case ItemKind::Slash:
                handler.nextRecord();
                break;
            case ItemKind::Literal:
                handler.literal(item.text);
                break;
            case ItemKind::Skip:
                handler.skip(item.repeat);
                break;
            case ItemKind::Integer:
            case ItemKind::Fixed:
            case ItemKind::Exponent:
                for (int r = 0; r < item.repeat; ++r) {
                    if (!handler.field(item)) return;
                    fieldSinceStart = true;
                }
                break;
        }
        ++position;
    }
}

}  // namespace console
