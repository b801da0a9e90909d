// TKeyIndex: the records of a dataset by the texts of their key fields, for finding the
// records that hold a key without reading every record. It follows the dataset's changes
// (TDataSet::ChangeCount): after a post or a delete of one record it is up to date again in
// constant time; after any other change it reads the records anew when next asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vcl/data/DataSet.h"

namespace zel {

class TKeyIndex {
 public:
  // The row at which a walk from the first record meets the current record's key the second
  // time, the current record being one of the two: the second of the rows holding Key.
  // Key holds the current record's key texts, one for each of Fields (data fields whose
  // values are texts). 0 when no other record holds it, and always for a key with a gap
  // (a null value), which equals no other key. nullopt when some record's key holds a value
  // that is not yet text, whose text only its field's conversion gives.
  std::optional<int> SecondRowWithKey(const vcl::TDataSet& DataSet,
                                      const std::vector<const vcl::TField*>& Fields,
                                      const std::vector<std::optional<std::string>>& Key);

 private:
  // One record under the hash of its key; the texts themselves are read from the record.
  struct TEntry {
    std::uint64_t Id = 0;    // the record's bookmark; 0: a free slot
    std::uint32_t Hint = 0;  // where the record was when last seen
    std::uint32_t Hash = 0;
  };
  enum class TKeyKind { Text, Gap, NotText };

  // Takes in the records changed since it was last up to date; false when it must read
  // them all anew.
  bool UpToDate(const vcl::TDataSet& DataSet, const std::vector<const vcl::TField*>& Fields);
  void Rebuild(const vcl::TDataSet& DataSet, const std::vector<const vcl::TField*>& Fields);
  // Takes in the record at Row; Once: unless it is in under its key already.
  void Add(const vcl::TDataSet& DataSet, int Row, bool Once);
  TKeyKind ReadKey(const vcl::TDataSet& DataSet, int Row, std::uint32_t& Hash) const;
  bool HoldsKey(const vcl::TDataSet& DataSet, int Row,
                const std::vector<std::optional<std::string>>& Key) const;
  // The table: open addressing, each entry on the first free slot from its hash on.
  std::size_t Home(std::uint32_t Hash) const { return Hash & (FSlots.size() - 1); }
  std::size_t After(std::size_t Slot) const { return (Slot + 1) & (FSlots.size() - 1); }
  void Put(const TEntry& Entry);
  void Erase(std::size_t Slot);  // the entries after it move up into the hole
  void Reserve(std::size_t Entries);

  const vcl::TDataSet* FDataSet = nullptr;
  std::vector<const vcl::TField*> FFields;
  std::uint64_t FChangeCount = 0;  // of the dataset, when last up to date
  bool FNotText = false;           // a record's key holds a value that is not text
  // A record for each key hash it has held since it was taken in: a record written anew,
  // or deleted, leaves its old entry behind, to be found out and dropped when its hash is
  // looked up, or when the entries outnumber the records.
  std::vector<TEntry> FSlots;  // a power of two of them, at most three quarters used
  std::size_t FUsed = 0;
};

}  // namespace zel
