// TKeyIndex: the records of a dataset by the texts of their key fields, for finding the
// records that hold a key without reading every record. It follows the dataset's changes
// (TDataSet::ChangeCount): after a post or a delete of one record it is up to date again in
// constant time; after any other change it reads the records anew when next asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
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
  // Takes in the records changed since it was last up to date; false when it must read
  // them all anew.
  bool UpToDate(const vcl::TDataSet& DataSet, const std::vector<const vcl::TField*>& Fields);
  void Rebuild(const vcl::TDataSet& DataSet, const std::vector<const vcl::TField*>& Fields);
  // Takes in the record at Row; Once: unless it is in under its key already.
  void Add(const vcl::TDataSet& DataSet, int Row, bool Once);
  bool HoldsKey(const vcl::TDataSet& DataSet, int Row,
                const std::vector<std::optional<std::string>>& Key) const;

  const vcl::TDataSet* FDataSet = nullptr;
  std::vector<const vcl::TField*> FFields;
  std::uint64_t FChangeCount = 0;  // of the dataset, when last up to date
  bool FNotText = false;           // a record's key holds a value that is not text
  // A record for each key hash it has held since it was taken in: a record written anew,
  // or deleted, leaves its old entry behind, to be found out and dropped when its key's
  // hash is looked up. The key texts themselves are read from the records.
  std::unordered_multimap<std::size_t, vcl::TBookmark> FEntries;
};

}  // namespace zel
