package quick;

public class Rect extends Square {
    int height;

    Rect(int width, int height) {
        super(width);
        this.height = height;
    }

    public int area() { return side * height; }

    int kind() { return super.kind() + 10; }
}
