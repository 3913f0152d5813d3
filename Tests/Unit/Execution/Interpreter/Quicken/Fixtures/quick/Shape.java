package quick;

public interface Shape {
    int area();
}
