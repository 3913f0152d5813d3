package lk.a;

// Implements Shape with the area() it inherits.
public class Tile extends Plain implements Shape {
    long[] corners;
}
