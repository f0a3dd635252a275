// SharedList<T>: a growable list held by reference, so that two records can hold the very same
// list (the save digest is built over the live record's own mop list, not over a copy).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A list with reference semantics: copies of a SharedList refer to the same elements, and a
// change through one is seen through all. Clone() makes a separate list. Never null: a new
// SharedList owns a new empty list.
template <class T>
class SharedList {
 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = typename std::vector<T>::iterator;
  using const_iterator = typename std::vector<T>::const_iterator;

  SharedList() : items_(std::make_shared<std::vector<T>>()) {}
  SharedList(std::initializer_list<T> init) : items_(std::make_shared<std::vector<T>>(init)) {}
  explicit SharedList(std::vector<T> items)
      : items_(std::make_shared<std::vector<T>>(std::move(items))) {}
  // Copies (and moves, which copy) share the elements.
  SharedList(const SharedList&) = default;
  SharedList& operator=(const SharedList&) = default;

  // A new list holding copies of the elements.
  SharedList Clone() const { return SharedList(*items_); }
  // True when both refer to the same list (not merely equal elements).
  bool SameListAs(const SharedList& other) const { return items_ == other.items_; }

  std::vector<T>& Items() { return *items_; }
  const std::vector<T>& Items() const { return *items_; }

  size_type size() const { return items_->size(); }
  bool empty() const { return items_->empty(); }
  T& operator[](size_type i) { return (*items_)[i]; }
  const T& operator[](size_type i) const { return (*items_)[i]; }
  T& at(size_type i) { return items_->at(i); }
  const T& at(size_type i) const { return items_->at(i); }
  T& front() { return items_->front(); }
  const T& front() const { return items_->front(); }
  T& back() { return items_->back(); }
  const T& back() const { return items_->back(); }
  iterator begin() { return items_->begin(); }
  iterator end() { return items_->end(); }
  const_iterator begin() const { return items_->begin(); }
  const_iterator end() const { return items_->end(); }

  void push_back(const T& value) { items_->push_back(value); }
  void push_back(T&& value) { items_->push_back(std::move(value)); }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    return items_->emplace_back(std::forward<Args>(args)...);
  }
  void pop_back() { items_->pop_back(); }
  iterator erase(const_iterator pos) { return items_->erase(pos); }
  iterator erase(const_iterator first, const_iterator last) { return items_->erase(first, last); }
  iterator insert(const_iterator pos, const T& value) { return items_->insert(pos, value); }
  void clear() { items_->clear(); }
  void resize(size_type n) { items_->resize(n); }
  void reserve(size_type n) { items_->reserve(n); }

  // Equal elements in the same order.
  friend bool operator==(const SharedList& a, const SharedList& b) {
    return *a.items_ == *b.items_;
  }

 private:
  std::shared_ptr<std::vector<T>> items_;
};
