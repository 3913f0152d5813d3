// The two static fields every array class reports to reflection, "depth" and
// "componentType". One pair of field records serves all array classes; the storage of
// each class's values is the class's own depth and component-class words.
#ifndef OO_ARRAY_CLASS_FIELDS_H
#define OO_ARRAY_CLASS_FIELDS_H

struct ooArrayClass;
struct ooField;

// Where the field's value lives for this array class: its own depth or component-class
// word, never another array class's. Null for a field that is not one of the two.
void* ArrayClassFieldAddress(ooArrayClass* cls, const ooField* field);

#endif  // OO_ARRAY_CLASS_FIELDS_H
