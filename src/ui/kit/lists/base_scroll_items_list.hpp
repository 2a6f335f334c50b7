// The base of a window's long list. It turns a source's entries into items, which outlive a rebuild and so can keep a
// mark or a weight, filters and sorts them, and hands them to a ScrollList.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ui/kit/lists/scroll_list.hpp"

namespace mg::ui {

// What every item derives from.
template <class T>
struct ScrollListDataProvider {
    T data;  // the entry that it stands for
};

template <class TItem, class TData>
struct IScrollItemsDataSource {
    virtual ~IScrollItemsDataSource() = default;
    virtual std::vector<TData> FetchNewItemsDataList() = 0;
    virtual std::shared_ptr<TItem> CreateItem(const TData& itemData) = 0;
};

// A source may also be any of the next three.
template <class TItem, class TData>
struct IScrollRebuildableItemsDataSource {
    virtual ~IScrollRebuildableItemsDataSource() = default;
    // For an item that has just been given a newer entry.
    virtual void RebuildItem(TItem& item, const TData& itemData) = 0;
};

struct IScrollItemsDataChangeNotifier {
    virtual ~IScrollItemsDataChangeNotifier() = default;
    Event<> OnItemsDataChanged;
};

struct IScrollItemsDataChangeTracker {
    virtual ~IScrollItemsDataChangeTracker() = default;
    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeFromEvents() = 0;
};

template <class T>
struct IScrollItemClickHandler {
    virtual ~IScrollItemClickHandler() = default;
    virtual void OnScrollItemClicked(const std::shared_ptr<T>& clickedItem) = 0;
};

// A cell's component that shows a shared T: MG_COMPONENT(MyCell, Component, ReportClick), with a Button's onClick.
template <class T>
class ScrollCell : public Component, public IScrollItem {
public:
    const std::shared_ptr<T>& Item() const { return _item; }

    // To the nearest handler above, if there is one.
    void ReportClick() {
        auto* handler = Object().template FindInParents<IScrollItemClickHandler<T>>();
        // A copy, as the handler may rebuild the list.
        if (handler && _item) handler->OnScrollItemClicked(std::shared_ptr(_item));
    }

    void ScrollCellContent(const std::any& item) override {
        _item = std::any_cast<std::shared_ptr<T>>(item);
        Show(*_item);
    }
    void ScrollCellReturn() override { _item.reset(); }

protected:
    virtual void Show(T& item) = 0;

private:
    std::shared_ptr<T> _item;
};

// Describe a list as MG_COMPONENT(MyList, Component, scrollList).
template <class TItem, class TData>
class BaseScrollItemsList : public Component, public IScrollItemClickHandler<TItem> {
public:
    using ItemPtr = std::shared_ptr<TItem>;
    using Items = std::vector<ItemPtr>;
    using DataSource = IScrollItemsDataSource<TItem, TData>;
    using Filter = std::function<bool(const TItem&)>;
    // Whether the first comes before the second.
    using Comparer = std::function<bool(const TItem&, const TItem&)>;
    using Matcher = std::function<bool(const TItem&, const TData&)>;

    // Once, before the list starts. The filter, the comparer and the template may be empty.
    void Construct(std::shared_ptr<DataSource> itemsDataSource, Filter itemsListFilter, Comparer itemsListComparer,
                   Matcher itemsMatcher, Template itemsPrefab = {}) {
        _itemsDataSource = std::move(itemsDataSource);
        _itemsListFilter = std::move(itemsListFilter);
        _itemsListComparer = std::move(itemsListComparer);
        _itemsMatcher = std::move(itemsMatcher);
        if (itemsPrefab) scrollList->SetCellTemplate(std::move(itemsPrefab));
    }

    // In display order. The reference is good until the next rebuild.
    const Items& ItemsList() const { return *_itemsList; }

    // If anything throws, the list stays as it was.
    void UpdateItemsData() {
        if (!_itemsDataSource) throw std::logic_error(Object().Path() + " was not given a data source");
        Items items;
        for (const TData& entry : _itemsDataSource->FetchNewItemsDataList()) items.push_back(RebuildItem(entry));
        if (_itemsListFilter) std::erase_if(items, [&](const ItemPtr& item) { return !_itemsListFilter(*item); });
        if (_itemsListComparer) {
            std::ranges::stable_sort(items, std::ref(_itemsListComparer), [](auto& item) -> TItem& { return *item; });
        }
        _itemsList = std::make_shared<const Items>(std::move(items));
        OnItemsListChanged.Raise();
        RefreshScrollData();
    }

    // For when items look different, but are the same ones in the same order. A hidden list shows it once it is back.
    void RefreshScrollData() { ScrollListExtensions::UpdateData(*scrollList, _itemsList); }
    void ScrollToCell(int index, float speed) { scrollList->ScrollToCell(index, speed); }

    void OnScrollItemClicked(const ItemPtr& clickedItem) override { OnItemClick.Raise(clickedItem); }

    Event<const ItemPtr&> OnItemClick;
    Event<> OnItemsListChanged;  // before the cells show it
    Handle<ScrollList> scrollList;

protected:
    void OnStart() override {
        UpdateItemsData();
        if (auto* notifier = SourceAs<IScrollItemsDataChangeNotifier>()) {
            _itemsDataChanged = notifier->OnItemsDataChanged.Subscribe([this] { UpdateItemsData(); });
        }
        if ((_tracker = SourceAs<IScrollItemsDataChangeTracker>())) _tracker->SubscribeToEvents();
    }

    void OnDestroy() override {
        _itemsDataChanged.Reset();
        if (_tracker) _tracker->UnsubscribeFromEvents();
        if (scrollList) scrollList->ClearCells();
    }

private:
    template <class Role>
    Role* SourceAs() const {
        return dynamic_cast<Role*>(_itemsDataSource.get());
    }

    ItemPtr RebuildItem(const TData& entry) const {
        const auto match = std::ranges::find_if(*_itemsList, [&](auto& item) { return _itemsMatcher(*item, entry); });
        if (match == _itemsList->end()) return _itemsDataSource->CreateItem(entry);
        (*match)->data = entry;
        if (auto* source = SourceAs<IScrollRebuildableItemsDataSource<TItem, TData>>()) {
            source->RebuildItem(**match, entry);
        }
        return *match;
    }

    std::shared_ptr<const Items> _itemsList = std::make_shared<const Items>();
    std::shared_ptr<DataSource> _itemsDataSource;
    Filter _itemsListFilter;
    Comparer _itemsListComparer;
    Matcher _itemsMatcher;
    Subscription _itemsDataChanged;
    IScrollItemsDataChangeTracker* _tracker = nullptr;  // the source, once it has been told to watch
};

}  // namespace mg::ui
