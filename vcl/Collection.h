// Collections: lists of persistent items of one class (a status bar's panels, a grid's
// columns) that a text form stores as `Panels = <item ... end item ... end>`, each item
// with its published properties.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "vcl/Classes.h"

namespace vcl {

VCL_EXCEPTION_CLASS(EListError, Exception);

class TCollection;

// One item; it belongs to its collection, which frees it.
class TCollectionItem : public TPersistent {
  VCL_CLASS(TCollectionItem, TPersistent)

 public:
  explicit TCollectionItem(TCollection* ACollection) : FCollection(ACollection) {}

  TCollection* Collection() const { return FCollection; }
  // Position in the collection; setting it moves the item.
  int Index() const;
  void SetIndex(int Value);
  // Copies the published properties of an item of the same class.
  void Assign(const TPersistent& Source) override;

 protected:
  // Tells the collection (and through it its owner) that this item changed.
  void Changed();

 private:
  TCollection* FCollection;
};

// Items made by a factory the owner gives; every change (an item added, deleted, moved or
// changed) is announced through OnUpdate once the outermost BeginUpdate has ended.
class TCollection : public TPersistent {
  VCL_CLASS(TCollection, TPersistent)

 public:
  using TItemFactory = std::function<std::unique_ptr<TCollectionItem>(TCollection&)>;

  explicit TCollection(TItemFactory Factory, TPersistent* AOwner = nullptr);
  ~TCollection() override;

  int Count() const { return static_cast<int>(FItems.size()); }
  // EListError when out of range.
  TCollectionItem* Items(int Index) const;
  TCollectionItem* Add();
  void Delete(int Index);
  void Clear();
  void Move(int CurIndex, int NewIndex);

  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  // Copies a collection of the same item class, item by item through their Assign.
  void Assign(const TPersistent& Source) override;
  TPersistent* GetOwner() override { return FOwner; }

  // Whether a text form gave the collection as `<>`: written back so while it is empty, so
  // that a form read and written again stays as it was stored.
  bool StoredEmpty() const { return FStoredEmpty; }
  void SetStoredEmpty(bool Value) { FStoredEmpty = Value; }
  // What a text form holds of the collection: its items, or `<>` when it was read so.
  bool IsStored() const { return Count() > 0 || FStoredEmpty; }

  // Item is the one that changed, nullptr when the list itself changed.
  const std::function<void(TCollectionItem* Item)>& OnUpdate() const { return FOnUpdate; }
  void SetOnUpdate(std::function<void(TCollectionItem* Item)> Value) {
    FOnUpdate = std::move(Value);
  }

 private:
  friend class TCollectionItem;
  void Changed(TCollectionItem* Item);
  void CheckIndex(int Index) const;

  TItemFactory FFactory;
  TPersistent* FOwner;
  std::vector<std::unique_ptr<TCollectionItem>> FItems;
  int FUpdateCount = 0;
  bool FPending = false;
  bool FStoredEmpty = false;
  std::function<void(TCollectionItem*)> FOnUpdate;
};

// A collection of items of class T (constructed from the collection).
template <class T>
class TCollectionOf : public TCollection {
 public:
  explicit TCollectionOf(TPersistent* AOwner = nullptr)
      : TCollection([](TCollection& C) { return std::make_unique<T>(&C); }, AOwner) {}
  T* Items(int Index) const { return static_cast<T*>(TCollection::Items(Index)); }
  T* Add() { return static_cast<T*>(TCollection::Add()); }
};

}  // namespace vcl
