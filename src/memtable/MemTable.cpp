/*
 * Keeps a table in memory with a cursor, one pending row, an optional order and filter, and reads
 * and writes it as an XML data packet. Rows live in the store under numbers; the order and the
 * filter are lists of those numbers, marked stale by changes and rebuilt by ensureView when a
 * position is needed. Values set after append or edit wait in pending slots until post writes them
 * to the store and updates the hash indexes and views. Moving, searching, ordering, filtering and
 * saving post the pending row first. Observers hear of the outcome unless disableControls holds
 * the notices back.
 */
#include "memtable/MemTable.h"
#include "core/SplitWork.h"
#include "core/Errors.h"
#include "memtable/DataPacketReader.h"
#include "memtable/DataPacketWriter.h"
#include "memtable/FieldText.h"
#include "memtable/FilterExpression.h"
#include "memtable/PacketFile.h"
#include "memtable/RowOrder.h"
#include "memtable/RowStore.h"
#include "memtable/TableIndex.h"
#include <algorithm>
#include <charconv>
#include <iterator>
#include <unordered_map>

namespace vx {

namespace {

// Changes only a to z, whatever the locale, so accented letters keep their case: "Conta" and
// "CONTA" are the same field name, but names that differ in the case of an accented letter are
// not.
std::string upperAscii(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return u;
}

// The result is a view into the caller's text and lives no longer than that text does.
std::string_view trimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

constexpr int64_t noRow = -1;

} // namespace

// Two kinds of number run through this struct and must not be mixed. A row number (RowId, or
// int64_t with noRow for none) names a row in the store; a view position counts from 0 among the
// rows shown and shifts with order and filter. posInShown turns the first into the second, and
// shown() the second into the first.
struct MemTable::Impl {
    enum class Mode { Browse, Insert, Edit };

    std::string name;
    std::vector<FieldDef> defs;
    // Keys are the field names in upperAscii form, values their places in defs. mapNames has to
    // run after each change of defs, or lookups would give places in the old list.
    std::unordered_map<std::string, int> byUpperName;
    bool active = false;
    RowStore store;
    PacketParams params;

    // The pending row: values set since append() or edit().
    Mode mode = Mode::Browse;
    // Slots are kept between rows so that their text buffers are reused.
    std::vector<FieldChange> pending;
    // Only the first pendingCount slots belong to the pending row; those beyond still hold field
    // numbers and texts of earlier rows.
    std::size_t pendingCount = 0;
    // What cancel() makes current again after an append.
    int64_t rowBeforeInsert = noRow;

    // Scratch space for locate and post, kept to avoid allocating per call.
    struct LookupScratch {
        std::vector<std::string> canonical;
        std::vector<std::string_view> wanted;
        std::vector<RowId> found;
    };
    LookupScratch scratch;
    // Fields whose text really differs, worked out by post() for an edit.
    std::vector<int> changed;
    // A value set, in its stored form, before it takes a pending slot.
    std::string normalized;

    // Order and filter. The views are rebuilt only when asked for after a
    // change, never once per added row.
    std::string indexNames;
    // The fields indexNames stands for, most significant first. Empty means the order in which the
    // rows were added.
    std::vector<int> indexFields;
    std::string filterText;
    FilterExpression filter;
    bool filtered = false;
    mutable std::vector<RowId> order;        // every row, in order
    // Has one entry per store row whenever the order is up to date. While rows wait in unplaced it
    // is shorter than the store, so call ensureView() before indexing it.
    mutable std::vector<int32_t> posInOrder; // by row number
    mutable bool orderDirty = true;
    mutable std::vector<RowId> unplaced; // rows added out of order since, in the order of adding
    // With a filter on, the rows that pass it, in order, and their places by
    // row number (-1 when filtered out). Without one, the rows shown are the
    // order itself, and no copy of it is kept.
    mutable std::vector<RowId> filteredRows;
    mutable std::vector<int32_t> posInFiltered;
    mutable bool shownDirty = true;

    bool showsAll() const { return !filtered || filter.empty(); }
    // The rows shown, in order; valid after ensureView().
    const std::vector<RowId>& shown() const { return showsAll() ? order : filteredRows; }
    // A row's place among those shown (-1: filtered out); valid after ensureView().
    int32_t posInShown(std::size_t row) const { return showsAll() ? posInOrder[row] : posInFiltered[row]; }

    // The cursor: the current row (possibly one the filter hides, after a
    // locate), and whether next() ran past the last row.
    int64_t current = noRow;
    // Set without moving the cursor: after next() on the last shown row, current still names that
    // row and its values can still be read.
    bool atEof = true;

    // Each index covers all the posted rows. Code that adds or changes a stored row must update
    // every index here, as post() does, or lookups miss the row.
    std::vector<std::unique_ptr<TableIndex>> indexes;

    int disabled = 0;
    // Not owned: an observer has to be taken out with removeObserver before it is destroyed.
    std::vector<MemTableObserver*> observers;

    // --- helpers -----------------------------------------------------------

    [[noreturn]] void datasetError(const std::string& what) const { throw DatasetError(name + ": " + what); }

    void requireActive() const
    {
        if (!active)
            datasetError("Cannot perform this operation on a closed dataset");
    }

    void requireField(int field) const
    {
        if (field < 0 || field >= int(defs.size()))
            datasetError("Field index " + std::to_string(field) + " out of range");
    }

    int fieldIndex(std::string_view fieldName) const
    {
        auto it = byUpperName.find(upperAscii(fieldName));
        return it == byUpperName.end() ? -1 : it->second;
    }

    // Like fieldIndex, but an unknown name raises DatasetError instead of giving -1.
    int field(std::string_view fieldName) const
    {
        int f = fieldIndex(fieldName);
        if (f < 0)
            datasetError("Field '" + std::string(fieldName) + "' not found");
        return f;
    }

    // Rebuilds the name map from defs. Names that differ only in ASCII case count as repeated. On
    // an error the map is left part filled, so the caller has to restore the old defs and call
    // this again, as setFieldDefs does.
    void mapNames()
    {
        if (defs.size() > RowStore::maxFields)
            datasetError("campos demais (" + std::to_string(defs.size()) + ")");
        byUpperName.clear();
        for (std::size_t i = 0; i < defs.size(); ++i) {
            if (defs[i].name.empty())
                datasetError("um campo não tem nome");
            if (!byUpperName.emplace(upperAscii(defs[i].name), int(i)).second)
                datasetError("o campo " + defs[i].name + " está definido mais de uma vez");
        }
    }

    // Splits a list such as "CONTA; DATA" at the semicolons and turns each trimmed name into its
    // field number. Empty parts are skipped, so "" gives no fields and "CONTA;" gives one; an
    // unknown name raises DatasetError.
    std::vector<int> parseIndexNames(std::string_view names) const
    {
        std::vector<int> fields;
        std::size_t pos = 0;
        while (pos <= names.size()) {
            std::size_t end = names.find(';', pos);
            if (end == std::string_view::npos)
                end = names.size();
            std::string_view part = trimBlanks(names.substr(pos, end - pos));
            if (!part.empty())
                fields.push_back(field(part));
            // Goes past names.size() after the last part, which is what ends the loop. For
            // "CONTA;" pos becomes 6, equal to the size, so one more empty part is read and
            // skipped before pos reaches 7.
            pos = end + 1;
        }
        return fields;
    }

    // Asks for a full sort at the next ensureView. Rows waiting in unplaced can be forgotten
    // because that sort starts from the whole store.
    void invalidateOrder()
    {
        orderDirty = true;
        shownDirty = true;
        unplaced.clear();
    }

    // Brings order, posInOrder and the filtered lists up to date, doing only the work the flags
    // ask for. Being const, it is called from plain readers such as recordCount and valueAt, yet
    // it rewrites the mutable caches, so those readers must not run on several threads at once.
    void ensureView() const
    {
        if (orderDirty) {
            order = RowOrder(store, defs, indexFields).sorted();
            unplaced.clear();
            numberOrder();
            orderDirty = false;
        } else if (!unplaced.empty()) {
            placeUnplaced();
            numberOrder();
        }
        // Comes after the order is settled, because filteredRows is picked out of order in
        // sequence and numberOrder sets shownDirty.
        if (shownDirty) {
            filteredRows.clear();
            posInFiltered.clear();
            if (showsAll()) {
                // clear() keeps the memory; with no filter in force these lists may stay unused
                // for long, so it is given back.
                filteredRows.shrink_to_fit();
                posInFiltered.shrink_to_fit();
            } else {
                posInFiltered.assign(store.size(), -1);
                for (RowId r : order)
                    if (filter.matches(store, r))
                        filteredRows.push_back(r);
                for (std::size_t i = 0; i < filteredRows.size(); ++i)
                    posInFiltered[filteredRows[i]] = int32_t(i);
            }
            shownDirty = false;
        }
    }

    // Inverts order: with order = {2, 0, 1}, posInOrder becomes {1, 2, 0}. Places among the
    // filtered rows depend on the order too, hence the flag at the end.
    void numberOrder() const
    {
        posInOrder.assign(store.size(), -1);
        for (std::size_t i = 0; i < order.size(); ++i)
            posInOrder[order[i]] = int32_t(i);
        shownDirty = true;
    }

    // Rows added out of order are sorted among themselves and merged into the
    // order the other rows already have, instead of sorting every row again:
    // a merge that adds a few rows to a large table stays cheap.
    void placeUnplaced() const
    {
        const RowOrder rowOrder(store, defs, indexFields);
        std::vector<RowId> added = rowOrder.sorted(std::move(unplaced));
        // A moved-from vector may hold anything, and ensureView takes a non-empty unplaced as work
        // still to do.
        unplaced.clear();
        const auto before = [&](RowId a, RowId b) { return rowOrder.before(a, b); };
        std::vector<RowId> merged;
        merged.reserve(order.size() + added.size());
        // With 100 rows added to 1000, 1600 >= 1000 and the two lists are merged in one pass; with
        // 10 added, 160 is below 1000 and a binary search for each new row takes far fewer
        // comparisons.
        if (added.size() * 16 >= order.size()) {
            std::merge(order.begin(), order.end(), added.begin(), added.end(), std::back_inserter(merged), before);
        } else {
            // A few rows among many: each one's place is searched for, and
            // the rows between are copied without comparing them.
            auto from = order.begin();
            for (RowId r : added) {
                // The search can start at the previous row's place because added is sorted: no
                // later row belongs before it.
                const auto at = std::upper_bound(from, order.end(), r, before);
                merged.insert(merged.end(), from, at);
                merged.push_back(r);
                from = at;
            }
            merged.insert(merged.end(), from, order.end());
        }
        order = std::move(merged);
    }

    bool passesFilter(RowId r) const { return !filtered || filter.empty() || filter.matches(store, r); }

    // A row just added: placed at the end of the views when it belongs there
    // (insertion order, or keys not below the last row's), else put in its
    // place when the views are next needed.
    void placeNewRow(RowId r)
    {
        // The coming full sort will pick the row up from the store.
        if (orderDirty)
            return;
        // Once one row waits, those that follow must wait too: posInOrder grows by one entry per
        // row, so appending a later row would put its place under the wrong row number.
        if (!unplaced.empty()
            || (!order.empty() && !indexFields.empty()
                && !RowOrder(store, defs, indexFields).before(order.back(), r))) {
            unplaced.push_back(r);
            shownDirty = true;
            return;
        }
        order.push_back(r);
        posInOrder.push_back(int32_t(order.size() - 1));
        // The filtered lists are either to be rebuilt anyway or not in use.
        if (shownDirty || showsAll())
            return;
        if (passesFilter(r)) {
            filteredRows.push_back(r);
            posInFiltered.push_back(int32_t(filteredRows.size() - 1));
        } else {
            // A hidden row gets an entry as well, which keeps posInFiltered indexed by row number.
            posInFiltered.push_back(-1);
        }
    }

    // Gives -1 both when there is no current row and when the filter hides it.
    int currentViewIndex() const
    {
        if (current == noRow)
            return -1;
        ensureView();
        return posInShown(std::size_t(current));
    }

    // --- notifications -------------------------------------------------------

    void notifyReset()
    {
        if (disabled > 0)
            return;
        // Walks a copy, so an observer may add or remove observers from inside the callback
        // without upsetting the loop.
        for (auto* o : std::vector<MemTableObserver*>(observers))
            o->tableReset();
    }

    // Tells that one row's values changed while its place did not; post() uses it only when
    // neither the order nor the filter is touched. A hidden row is not reported.
    void notifyRow(RowId r)
    {
        if (disabled > 0 || observers.empty())
            return;
        ensureView();
        int pos = posInShown(r);
        if (pos < 0)
            return;
        for (auto* o : std::vector<MemTableObserver*>(observers))
            o->rowChanged(pos);
    }

    void notifyCurrent()
    {
        if (disabled > 0 || observers.empty())
            return;
        int pos = currentViewIndex();
        for (auto* o : std::vector<MemTableObserver*>(observers))
            o->currentChanged(pos);
    }

    void moveTo(int64_t row)
    {
        // Cleared even when the row stays the same: after next() has run past the last row, moving
        // to that row again must end the eof state.
        atEof = false;
        if (row == current)
            return;
        current = row;
        notifyCurrent();
    }

    // --- editing -------------------------------------------------------------

    void clearPending() { pendingCount = 0; }

    // Gives the slot already used for the field, so setting a field twice keeps the last value, or
    // takes the next one. A newly taken slot still holds text from an earlier row, so the caller
    // must overwrite it.
    FieldChange& pendingSlot(int f)
    {
        for (std::size_t i = 0; i < pendingCount; ++i)
            if (pending[i].field == f)
                return pending[i];
        if (pendingCount == pending.size())
            pending.emplace_back();
        FieldChange& slot = pending[pendingCount++];
        slot.field = f;
        return slot;
    }

    // In an edit, fields not yet set show their stored value; in an insert they read as empty. The
    // view may point into a pending slot, so it holds only until another value is set or the row
    // is posted.
    std::string_view pendingValue(int f) const
    {
        for (std::size_t i = 0; i < pendingCount; ++i)
            if (pending[i].field == f)
                return pending[i].text;
        if (mode == Mode::Edit)
            return store.value(RowId(current), f);
        return {};
    }

    // The hash index on `fields`, made when first asked for; the checks of a
    // lookup come first.
    TableIndex& indexFor(const std::vector<int>& fields, std::size_t valueCount)
    {
        requireActive();
        if (fields.empty() || fields.size() != valueCount)
            datasetError("locate: a lista de campos e a de valores não combinam");
        for (int f : fields)
            requireField(f);
        // Posted before the index is used or built, so that a search also finds the values just
        // typed.
        postPending();
        for (auto& idx : indexes)
            if (idx->fields() == fields)
                return *idx;
        indexes.push_back(std::make_unique<TableIndex>(fields));
        indexes.back()->build(store);
        return *indexes.back();
    }

    // The first row (in the table's order) holding `values`, or -1. Reads
    // the table only: lookups with scratch of their own may run at once.
    int64_t lookUp(const TableIndex& index, const std::vector<int>& fields, const std::vector<std::string_view>& values,
                   LookupScratch& s) const
    {
        // Integer values are compared as numbers, so " 7" finds 7.
        s.canonical.resize(fields.size());
        s.wanted.assign(values.begin(), values.end());
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // An empty value stays empty and so looks for rows where the field is null.
            if (defs[std::size_t(fields[i])].type != FieldType::Integer || values[i].empty())
                continue;
            auto n = FieldText::parseInteger(values[i]);
            // Integer fields are stored as plain decimal text, so text that is no whole number
            // cannot match a row.
            if (!n)
                return -1;
            s.canonical[i] = std::to_string(*n);
            s.wanted[i] = s.canonical[i];
        }
        index.find(store, s.wanted, s.found);
        if (s.found.empty())
            return -1;
        RowId best = s.found.front();
        if (s.found.size() > 1) {
            // Several rows may share the key, and the index does not know the table's order. The
            // first one is found by comparing just these candidates, which leaves the cached views
            // alone and needs no sort. The filter plays no part: the row returned may be hidden.
            RowOrder order(store, defs, indexFields);
            for (RowId r : s.found)
                if (order.before(r, best))
                    best = r;
        }
        return int64_t(best);
    }

    void postPending()
    {
        if (mode != Mode::Browse)
            post();
    }

    // Writes the pending row and returns to Browse, leaving Browse mode untouched when nothing is
    // pending. The mode is reset and the slots are cleared before observers are told, so what they
    // read comes from the store.
    void post()
    {
        if (mode == Mode::Insert) {
            RowId r = store.add(pending.data(), pendingCount);
            for (auto& idx : indexes)
                idx->add(store, r);
            // Runs once the row is in the store, since its keys are compared from there, and
            // before the notices, which ask for its position.
            placeNewRow(r);
            mode = Mode::Browse;
            clearPending();
            current = r;
            atEof = false;
            notifyReset();
            notifyCurrent();
            return;
        }
        if (mode != Mode::Edit)
            return;
        const RowId r = RowId(current);
        changed.clear();
        // Setting a field to the text it already has is no change. If "10" is set over "10" and
        // nothing else differs, the edit ends here with no update and no notice.
        for (std::size_t i = 0; i < pendingCount; ++i)
            if (store.value(r, pending[i].field) != pending[i].text)
                changed.push_back(pending[i].field);
        mode = Mode::Browse;
        if (changed.empty()) {
            clearPending();
            return;
        }
        auto touches = [&](const auto& contains) { return std::any_of(changed.begin(), changed.end(), contains); };
        std::vector<std::pair<TableIndex*, uint64_t>> moved;
        for (auto& idx : indexes)
            if (touches([&](int f) { return idx->covers(f); }))
                moved.emplace_back(idx.get(), idx->hashOf(store, r));
        store.update(r, pending.data(), pendingCount);
        clearPending();
        for (auto& [idx, oldHash] : moved) {
            idx->remove(r, oldHash);
            idx->add(store, r);
        }
        bool reordered =
            touches([&](int f) { return std::find(indexFields.begin(), indexFields.end(), f) != indexFields.end(); });
        bool refiltered = filtered && touches([&](int f) { return filter.uses(f); });
        if (reordered)
            invalidateOrder();
        else if (refiltered)
            shownDirty = true;
        if (reordered || refiltered) {
            notifyReset();
            notifyCurrent();
        } else {
            notifyRow(r);
        }
    }

    // Empties the store and all that refers to its rows, throwing away a pending row without
    // posting it. Field definitions, named values, order and filter settings stay; callers reset
    // those they need to.
    void dropRows()
    {
        store.clear();
        // Indexes on the old rows are dropped whole; indexFor builds them again on demand.
        indexes.clear();
        mode = Mode::Browse;
        clearPending();
        current = noRow;
        atEof = true;
        // An empty table is in every order: rows added in order later on are
        // placed as they come, with nothing to sort.
        order.clear();
        posInOrder.clear();
        unplaced.clear();
        orderDirty = false;
        filteredRows.clear();
        posInFiltered.clear();
        shownDirty = false;
    }

    // After the structure changed: the order and the filter are kept when
    // they still name fields of the table, else dropped.
    void refitOrderAndFilter()
    {
        try {
            indexFields = parseIndexNames(indexNames);
        } catch (const DatasetError&) {
            indexNames.clear();
            indexFields.clear();
        }
        try {
            filter = FilterExpression(
                filterText, defs, [this](std::string_view n) { return fieldIndex(n); }, name);
        } catch (const DatasetError&) {
            filterText.clear();
            filter = FilterExpression();
            filtered = false;
        }
    }

    // Moves to the first row shown, or to none when nothing is shown. Observers hear of it only if
    // the current row changes, which is why callers that rebuilt the view call notifyCurrent
    // themselves.
    void goFirst()
    {
        ensureView();
        if (shown().empty()) {
            bool hadRow = current != noRow;
            current = noRow;
            atEof = true;
            if (hadRow)
                notifyCurrent();
            return;
        }
        moveTo(shown().front());
    }
};

MemTable::MemTable(std::string name)
    : d(std::make_unique<Impl>())
{
    d->name = std::move(name);
}

MemTable::~MemTable() = default;

const std::string& MemTable::name() const
{
    return d->name;
}
void MemTable::setName(std::string name)
{
    d->name = std::move(name);
}

// --- structure and life cycle ----------------------------------------------

void MemTable::setFieldDefs(std::vector<FieldDef> defs)
{
    // Definitions with a missing or repeated name are refused and the old
    // ones stay.
    std::swap(d->defs, defs);
    // After the swap the parameter holds the old definitions. A refused set is swapped back and
    // the map, by then part filled, is built again from them.
    try {
        d->mapNames();
    } catch (const DatasetError&) {
        std::swap(d->defs, defs);
        d->mapNames();
        throw;
    }
    // Stored rows are laid out for the old fields, so an open table loses them and has to be
    // created or loaded again.
    if (d->active)
        close();
}

const std::vector<FieldDef>& MemTable::fieldDefs() const
{
    return d->defs;
}
int MemTable::fieldCount() const
{
    return int(d->defs.size());
}
int MemTable::fieldIndex(std::string_view fieldName) const
{
    return d->fieldIndex(fieldName);
}
int MemTable::field(std::string_view fieldName) const
{
    return d->field(fieldName);
}

// Opens the table empty with the current definitions. The checks come before dropRows, so refused
// definitions leave existing rows in place. A width of 0 is accepted, a negative one is not.
void MemTable::createDataSet()
{
    if (d->defs.empty())
        d->datasetError("Field definitions missing");
    for (const auto& f : d->defs)
        if (f.type == FieldType::String && f.width < 0)
            d->datasetError("largura inválida do campo " + f.name);
    d->mapNames();
    d->dropRows();
    d->params.clear();
    d->refitOrderAndFilter();
    d->active = true;
    d->notifyReset();
    d->notifyCurrent();
}

void MemTable::emptyDataSet()
{
    d->requireActive();
    d->dropRows();
    d->notifyReset();
    d->notifyCurrent();
}

void MemTable::close()
{
    d->dropRows();
    d->active = false;
    d->notifyReset();
    d->notifyCurrent();
}

bool MemTable::active() const
{
    return d->active;
}

// --- rows as shown ------------------------------------------------------------

int MemTable::recordCount() const
{
    if (!d->active)
        return 0;
    d->ensureView();
    return int(d->shown().size());
}

// Counts every posted row, including those the filter hides; a row being inserted is not counted
// until post.
int MemTable::totalCount() const
{
    return d->active ? int(d->store.size()) : 0;
}

// Counts from 1; 0 means no current row, a row hidden by the filter (-1 + 1), or a row still being
// inserted.
int MemTable::recNo() const
{
    if (!d->active || d->mode == Impl::Mode::Insert)
        return 0;
    return d->currentViewIndex() + 1;
}

void MemTable::first()
{
    d->requireActive();
    d->postPending();
    d->goFirst();
}

void MemTable::next()
{
    d->requireActive();
    d->postPending();
    d->ensureView();
    if (d->current == noRow) {
        d->atEof = true;
        return;
    }
    const auto cur = std::size_t(d->current);
    int pos = d->posInShown(cur);
    if (pos >= 0) {
        if (std::size_t(pos) + 1 < d->shown().size())
            d->moveTo(d->shown()[std::size_t(pos) + 1]);
        else
            d->atEof = true;
        return;
    }
    // The current row is hidden by the filter (it was located, or an edit took
    // it out of the filter): go on with the next shown row after it.
    for (std::size_t p = std::size_t(d->posInOrder[cur]) + 1; p < d->order.size(); ++p) {
        if (d->posInShown(d->order[p]) >= 0) {
            d->moveTo(d->order[p]);
            return;
        }
    }
    d->atEof = true;
}

bool MemTable::eof() const
{
    return !d->active || d->atEof || d->current == noRow;
}

void MemTable::moveToView(int viewIndex)
{
    d->requireActive();
    d->postPending();
    d->ensureView();
    if (viewIndex < 0 || std::size_t(viewIndex) >= d->shown().size())
        return;
    d->moveTo(d->shown()[std::size_t(viewIndex)]);
}

// Takes a view position, whereas storedValueAt takes a row number and ignores order and filter.
// Both answer an empty view for anything out of range.
std::string_view MemTable::valueAt(int viewIndex, int field) const
{
    if (!d->active || field < 0 || field >= int(d->defs.size()))
        return {};
    d->ensureView();
    if (viewIndex < 0 || std::size_t(viewIndex) >= d->shown().size())
        return {};
    return d->store.value(d->shown()[std::size_t(viewIndex)], field);
}

std::string_view MemTable::storedValueAt(int row, int field) const
{
    if (!d->active || field < 0 || field >= int(d->defs.size()) || row < 0 || std::size_t(row) >= d->store.size())
        return {};
    return d->store.value(RowId(row), field);
}

// --- the current row ------------------------------------------------------------

std::string_view MemTable::value(int field) const
{
    if (!d->active || field < 0 || field >= int(d->defs.size()))
        return {};
    if (d->mode != Impl::Mode::Browse)
        return d->pendingValue(field);
    if (d->current == noRow)
        return {};
    return d->store.value(RowId(d->current), field);
}

std::string_view MemTable::value(std::string_view fieldName) const
{
    return value(field(fieldName));
}

bool MemTable::isNull(int field) const
{
    return value(field).empty();
}

std::optional<int32_t> MemTable::asInteger(int field) const
{
    std::string_view v = value(field);
    if (v.empty())
        return std::nullopt;
    auto n = FieldText::parseInteger(v);
    if (!n)
        throw ConversionError("'" + std::string(v) + "' is not a valid integer value");
    return n;
}

// --- editing --------------------------------------------------------------------

void MemTable::append()
{
    d->requireActive();
    d->postPending();
    d->rowBeforeInsert = d->current;
    d->mode = Impl::Mode::Insert;
    d->clearPending();
}

// Does nothing when a row is already being edited or inserted, so values set so far are kept.
void MemTable::edit()
{
    d->requireActive();
    if (d->mode != Impl::Mode::Browse)
        return;
    if (d->current == noRow)
        d->datasetError("Cannot perform this operation on an empty dataset");
    d->mode = Impl::Mode::Edit;
    d->clearPending();
}

void MemTable::setValue(int field, std::string_view text)
{
    d->requireActive();
    if (d->mode == Impl::Mode::Browse)
        d->datasetError("Dataset not in edit or insert mode");
    d->requireField(field);
    std::string& stored = d->normalized;
    // Converted into a buffer apart from the slot: if the text is refused, the value pending
    // before stays, and text may itself be a view of that value.
    FieldText::normalize(d->defs[std::size_t(field)], text, stored);
    if (stored.size() > RowStore::maxValueBytes)
        d->datasetError("o valor do campo " + d->defs[std::size_t(field)].name + " é longo demais");
    // Swapping hands the slot's old buffer back to normalized, so both keep their memory for the
    // next value.
    d->pendingSlot(field).text.swap(stored);
}

void MemTable::setValue(std::string_view fieldName, std::string_view text)
{
    setValue(field(fieldName), text);
}

void MemTable::setInteger(int field, int32_t v)
{
    d->requireActive();
    if (d->mode == Impl::Mode::Browse)
        d->datasetError("Dataset not in edit or insert mode");
    d->requireField(field);
    // A number is already in an integer field's stored form; another field
    // takes its digits as any text.
    char digits[16];
    // The longest number, -2147483648, takes 11 characters, so 16 are always enough.
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, v);
    const std::string_view text(digits, std::size_t(end - digits));
    if (d->defs[std::size_t(field)].type != FieldType::Integer) {
        setValue(field, text);
        return;
    }
    d->pendingSlot(field).text.assign(text);
}
void MemTable::setNull(int field)
{
    // Empty text is how a null is stored.
    setValue(field, std::string_view());
}

void MemTable::post()
{
    d->requireActive();
    d->post();
}

void MemTable::cancel()
{
    // An edit leaves current alone; only an insert needs the earlier row put back.
    if (d->mode == Impl::Mode::Insert)
        d->current = d->rowBeforeInsert;
    d->mode = Impl::Mode::Browse;
    d->clearPending();
}

bool MemTable::editing() const
{
    return d->mode != Impl::Mode::Browse;
}

// --- locate -----------------------------------------------------------------------

bool MemTable::locate(const std::vector<int>& fields, const std::vector<std::string_view>& values)
{
    const int64_t row = findRow(fields, values);
    if (row < 0)
        return false;
    d->moveTo(row);
    return true;
}

void MemTable::moveToRow(int64_t row)
{
    d->requireActive();
    if (row < 0 || std::size_t(row) >= d->store.size())
        d->datasetError("moveToRow: linha inexistente");
    d->postPending();
    d->moveTo(row);
}

// Gives a row number fit for moveToRow or storedValueAt, not a view position, or -1; the cursor
// does not move.
int64_t MemTable::findRow(const std::vector<int>& fields, const std::vector<std::string_view>& values)
{
    TableIndex& index = d->indexFor(fields, values.size());
    return d->lookUp(index, fields, values, d->scratch);
}

// Looks up count keys and gives one row number or -1 for each, in the order of the keys. The index
// is built before the work is split. keyOf may be called for both halves at the same time, so it
// must not write to shared state.
std::vector<int64_t> MemTable::findRows(const std::vector<int>& fields, std::size_t count, const KeyOf& keyOf)
{
    TableIndex& index = d->indexFor(fields, fields.size());
    std::vector<int64_t> rows(count, -1);
    // A table without rows finds nothing: the keys need not even be read
    // (the first file of a comparison goes into an empty table).
    if (d->store.size() == 0)
        return rows;
    // The index and the rows are only read from here on; each half has its own scratch.
    SplitWork::inTwo(0, count, "procurar as linhas da tabela", [&](std::size_t from, std::size_t to) {
        Impl::LookupScratch scratch;
        std::vector<std::string_view> values(fields.size());
        for (std::size_t i = from; i < to; ++i) {
            // The same vector serves every key of a half, so keyOf has to fill all its places or
            // values of the key before would remain.
            keyOf(i, values);
            rows[i] = d->lookUp(index, fields, values, scratch);
        }
    });
    return rows;
}

// --- order --------------------------------------------------------------------------

void MemTable::setIndexFieldNames(std::string_view names)
{
    // Read before anything changes, so an unknown name leaves the old order and the pending row as
    // they were.
    std::vector<int> fields = d->parseIndexNames(names);
    d->postPending();
    d->indexNames = std::string(names);
    // The same fields written differently, such as "conta" for "CONTA", need no new sort.
    if (fields == d->indexFields)
        return;
    d->indexFields = std::move(fields);
    d->invalidateOrder();
    d->notifyReset();
    d->notifyCurrent();
}

const std::string& MemTable::indexFieldNames() const
{
    return d->indexNames;
}

// --- filter ---------------------------------------------------------------------------

void MemTable::setFilterText(std::string_view expression)
{
    // Compiled first, so an expression that cannot be read raises its error with the old filter
    // still in force.
    FilterExpression compiled(
        expression, d->defs, [this](std::string_view n) { return d->fieldIndex(n); }, d->name);
    d->postPending();
    d->filterText = std::string(expression);
    d->filter = std::move(compiled);
    // With filtering off the rows shown do not depend on the expression; setFiltered marks the
    // view stale when it is turned on.
    if (d->filtered && d->active) {
        d->shownDirty = true;
        d->notifyReset();
        d->goFirst();
        d->notifyCurrent();
    }
}

const std::string& MemTable::filterText() const
{
    return d->filterText;
}

void MemTable::setFiltered(bool on)
{
    d->postPending();
    d->filtered = on;
    d->shownDirty = true;
    if (!d->active)
        return;
    d->notifyReset();
    d->goFirst();
    d->notifyCurrent();
}

bool MemTable::filtered() const
{
    return d->filtered;
}

// --- display updates --------------------------------------------------------------------

void MemTable::disableControls()
{
    ++d->disabled;
}

void MemTable::enableControls()
{
    if (d->disabled == 0)
        return;
    // Calls nest, and only the last one counts. One reset and one cursor notice then stand for all
    // the changes made meanwhile; a call without a matching disableControls is ignored.
    if (--d->disabled == 0) {
        d->notifyReset();
        d->notifyCurrent();
    }
}

bool MemTable::controlsDisabled() const
{
    return d->disabled > 0;
}

void MemTable::addObserver(MemTableObserver* o)
{
    // A null or repeated observer is ignored, so each one is told once per event.
    if (o && std::find(d->observers.begin(), d->observers.end(), o) == d->observers.end())
        d->observers.push_back(o);
}

void MemTable::removeObserver(MemTableObserver* o)
{
    d->observers.erase(std::remove(d->observers.begin(), d->observers.end(), o), d->observers.end());
}

// --- named values kept with the table ----------------------------------------------------

void MemTable::setParam(const std::string& name, const std::string& value)
{
    // A known name keeps its place and gets the new value, so names stay unique and in the order
    // they were first set. They are compared with case.
    for (auto& [key, text] : d->params) {
        if (key == name) {
            text = value;
            return;
        }
    }
    d->params.emplace_back(name, value);
}

std::string MemTable::param(const std::string& name) const
{
    for (const auto& [key, text] : d->params)
        if (key == name)
            return text;
    // A missing name and an empty value look the same to the caller.
    return {};
}

const PacketParams& MemTable::params() const
{
    return d->params;
}

void MemTable::clearParams()
{
    d->params.clear();
}

// --- persistence -------------------------------------------------------------------------

std::string MemTable::saveToString()
{
    d->requireActive();
    d->postPending();
    // The writer gets the store and not the rows shown, so neither the filter nor the chosen order
    // is handed to it.
    return DataPacketWriter(d->name, d->defs, d->store, &d->params).write();
}

void MemTable::saveToFile(const std::string& path)
{
    d->requireActive();
    d->postPending();
    // Written in pieces: a large table is not held a second time as text.
    const DataPacketWriter writer(d->name, d->defs, d->store, &d->params);
    PacketFile::write(path, [&writer](const PacketFile::Sink& sink) { writer.write(sink); });
}

void MemTable::loadPacket(std::string_view packet, const std::string& source, const PacketLayout* layout,
                          PacketRows rows, const std::function<void(long long)>& rowsRead)
{
    // Everything is read into a new store first, so that a packet that cannot
    // be read leaves the table exactly as it was.
    DataPacketReader reader(rows);
    reader.rowsRead = rowsRead;
    try {
        reader.read(packet, layout);
    } catch (const DataPacketError& e) {
        throw AppError("O arquivo de análise salvo está danificado ou não é um pacote de dados: " + source + " ("
                       + e.what() + ")");
    }
    d->postPending();
    // Clears the old rows, indexes and cursor while they still belong together, before the new
    // fields and store take their place.
    d->dropRows();
    d->defs = std::move(reader.fieldDefs());
    d->mapNames();
    d->store = std::move(reader.rows());
    d->params = std::move(reader.params());
    d->refitOrderAndFilter();
    // dropRows left an empty order marked as up to date. Without this the loaded rows would never
    // enter the views and the table would look empty.
    d->invalidateOrder();
    d->active = true;
    d->notifyReset();
    d->goFirst();
    // goFirst says nothing when no row is shown, as current was already noRow, so observers are
    // told here in that case too.
    d->notifyCurrent();
}

void MemTable::loadFromFile(const std::string& path)
{
    PacketFile::read(path,
                     [&](std::string_view bytes) { loadPacket(bytes, path, nullptr, PacketRows::PlainWhenPossible); });
}

void MemTable::loadFromFile(const std::string& path, const PacketLayout& layout, PacketRows rows,
                            const std::function<void(long long)>& rowsRead)
{
    PacketFile::read(path, [&](std::string_view bytes) { loadPacket(bytes, path, &layout, rows, rowsRead); });
}

void MemTable::loadFromString(std::string_view packet, PacketRows rows)
{
    // The source name only appears in the error message, where a path would otherwise stand.
    loadPacket(packet, "(texto)", nullptr, rows);
}

} // namespace vx
