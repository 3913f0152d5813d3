package lk.c;

// The tests point Left's superclass at Right, closing a cycle.
public class Left {
}
