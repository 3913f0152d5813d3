package quick;

// Overrides the method a virtual call by name dispatches.
class SubNamed extends Named {
    SubNamed(int base) { super(base); }

    int value(int add) { return 1000 + base + add; }
}
