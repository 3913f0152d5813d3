package quick;

public class Square implements Shape {
    int side;

    Square(int side) { this.side = side; }

    public int area() { return side * side; }

    int kind() { return 1; }

    final void nothing() { }
}
